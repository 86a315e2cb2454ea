/*
 * Runs the program's file readers and writers, and SafeOpen::open itself, against links, special
 * files and files larger than a limit. The tables from readers() and writers() give each way in a
 * name and a callable, so one test body can put the same path through all of them, and
 * expectRefusal() checks that a call threw an AppError with the expected number and the path in
 * its text. Each test and each data row works in its own temporary folder and under its own alarm,
 * both set up by init() and ended by cleanup(). The tests build the files first and set the folder
 * modes last, then look at the target's bytes and mode to see that a refused call left no trace.
 */
#include "apperror.h"
#include "durableappend.h"
#include "filereader.h"
#include "filesnapshot.h"
#include "folderlock.h"
#include "posixfileattributes.h"
#include "safeopen.h"
#include "stagedfile.h"
#include "testfiles.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Uses chmod because the umask does not apply to it, so the folder or file gets exactly these
// bits. A failed QVERIFY returns from this helper only; the calling test is marked failed but runs
// on.
void setMode(const QString &path, mode_t mode)
{
    QVERIFY(::chmod(native(path).constData(), mode) == 0);
}

// Follows links, so it gives the mode of the file at the end. The result is 0 when stat() fails,
// which makes a vanished target fail a comparison with 0600.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(native(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Every way the program opens a file of its folders, each as it is used.
using Access = std::function<void(const QString &)>;

// The results are thrown away here: what counts is whether the call throws. linkRule() checks the
// content of one read separately.
QList<QPair<QString, Access>> readers()
{
    return {
        {QStringLiteral("TextFile::read"), [](const QString &p) { (void)TextFile::read(p); }},
        {QStringLiteral("FileSnapshot::read"), [](const QString &p) { (void)FileSnapshot::read(p); }},
        {QStringLiteral("FileSnapshot::readAtMost"), [](const QString &p) { (void)FileSnapshot::readAtMost(p, 100); }},
        {QStringLiteral("FileReader"), [](const QString &p) { FileReader reader(p); }},
    };
}

// The text "planted" differs from the "secret" the tests put in the target, so a write that got
// through shows in the bytes. setReadOnly writes no bytes, so the thrown error and the mode check
// speak for it.
QList<QPair<QString, Access>> writers()
{
    return {
        {QStringLiteral("TextFile::write"), [](const QString &p) { TextFile::write(p, QByteArray("planted")); }},
        {QStringLiteral("TextFile::overwrite"),
         [](const QString &p) { TextFile::overwrite(p, ByteSlices{QByteArrayView("planted")}); }},
        {QStringLiteral("DurableAppend"), [](const QString &p) { DurableAppend(p).write("planted"); }},
        {QStringLiteral("StagedFile::replace"), [](const QString &p) { StagedFile::replace(p, "planted"); }},
        {QStringLiteral("setReadOnly"), [](const QString &p) { PosixFileAttributes().setReadOnly(p, false); }},
    };
}

// The AppError that `access` throws on `path`, which must name it.
void expectRefusal(const QString &what, const Access &access, const QString &path, int number)
{
    // Only AppError is caught; an exception of another type leaves the helper and fails the test
    // as unexpected.
    try {
        access(path);
    } catch (const AppError &error) {
        QVERIFY2(error.number() == number, qPrintable(what + QLatin1String(": ") + error.description()));
        QVERIFY2(error.description().contains(path), qPrintable(what + QLatin1String(": ") + error.description()));
        return;
    }
    // Reached only when the call returned normally, that is, when the path was accepted.
    QFAIL(qPrintable(what + QLatin1String(" opened ") + path));
}

} // namespace

class TestSafeOpen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linkRule_data();
    void linkRule();
    void specialFilesAreRefusedWithoutWaiting_data();
    void specialFilesAreRefusedWithoutWaiting();
    void lockFileThatIsAFifo();
    void truncationWaitsForTheChecks();
    void readsStopAtTheBound();

private:
    // Owned by the running test: created in init() and deleted in cleanup().
    QTemporaryDir *m_dir = nullptr;
};

// QTest calls this before each data row too, so rows can create the same names again and each gets
// a full 30 seconds. The default action of SIGALRM ends the process.
void TestSafeOpen::init()
{
    m_dir = new QTemporaryDir;
    // An open() that blocks fails the test instead of hanging it.
    ::alarm(30);
}

void TestSafeOpen::cleanup()
{
    ::alarm(0);
    // The folders made writable by others must not keep the removal from
    // working, nor stay behind.
    delete m_dir;
    m_dir = nullptr;
}

void TestSafeOpen::linkRule_data()
{
    QTest::addColumn<mode_t>("linkFolderMode");
    QTest::addColumn<mode_t>("targetFolderMode");
    QTest::addColumn<bool>("viaSecondLink");
    QTest::addColumn<bool>("followed");

    // At 0755 others may enter and list the target's folder but not write to it, and the link is
    // still followed.
    QTest::newRow("own folders") << mode_t(0700) << mode_t(0755) << false << true;
    // 02770 is the setgid bit plus full rights for owner and group. Nobody outside the group has
    // access, yet the group's write bit is enough for a refusal.
    QTest::newRow("link in a folder its group may write") << mode_t(02770) << mode_t(0700) << false << false;
    // The sticky bit, as on a shared temporary folder, does not make the link acceptable.
    QTest::newRow("link in a folder everybody may write") << mode_t(01777) << mode_t(0700) << false << false;
    QTest::newRow("target in a folder everybody may write") << mode_t(0700) << mode_t(0777) << false << false;
    // Both folders are private here, so only the second link can be the reason for the refusal.
    QTest::newRow("link to a link") << mode_t(0700) << mode_t(0700) << true << false;
}

// Builds lists/Gleanbox7.txt as a link to private/secret.txt, directly or through
// private/again.txt, and puts it through the readers and then the writers. Where the link is to be
// followed, the writers' table is skipped and one replace stands for it.
void TestSafeOpen::linkRule()
{
    QFETCH(mode_t, linkFolderMode);
    QFETCH(mode_t, targetFolderMode);
    QFETCH(bool, viaSecondLink);
    QFETCH(bool, followed);

    const QDir root(m_dir->path());
    QVERIFY(root.mkdir(QStringLiteral("lists")) && root.mkdir(QStringLiteral("private")));
    const QString target = root.filePath(QStringLiteral("private/secret.txt"));
    writeBytes(target, "secret");
    setMode(target, 0600);
    QString leadsTo = target;
    if (viaSecondLink) {
        leadsTo = root.filePath(QStringLiteral("private/again.txt"));
        QVERIFY(QFile::link(target, leadsTo));
    }
    const QString link = root.filePath(QStringLiteral("lists/Gleanbox7.txt"));
    QVERIFY(QFile::link(leadsTo, link));
    // The modes come last, when everything inside the folders has been made.
    setMode(root.filePath(QStringLiteral("lists")), linkFolderMode);
    setMode(root.filePath(QStringLiteral("private")), targetFolderMode);

    for (const auto &[what, read] : readers()) {
        if (followed) {
            try {
                read(link);
            } catch (const AppError &error) {
                QFAIL(qPrintable(what + QLatin1String(": ") + error.description()));
            }
        } else {
            // The expected number is taken from the program's own linkNotFollowed error, so the
            // test does not repeat its value.
            expectRefusal(what, read, link, AppError::linkNotFollowed(link).number());
        }
    }
    if (followed) {
        QCOMPARE(TextFile::read(link), QByteArray("secret"));
        // A replace through an accepted link must change the file it leads to: the link stays a
        // link, and the target gets the new bytes while keeping its mode of 0600.
        StagedFile::replace(link, "mine");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readBytes(target), QByteArray("mine"));
        QCOMPARE(modeOf(target), mode_t(0600));
        return;
    }
    for (const auto &[what, write] : writers()) {
        expectRefusal(what, write, link, AppError::linkNotFollowed(link).number());
        // Checked after each writer rather than once at the end, so a failure points at the writer
        // that caused it.
        QCOMPARE(readBytes(target), QByteArray("secret"));
        QCOMPARE(modeOf(target), mode_t(0600));
        QVERIFY(QFileInfo(link).isSymLink());
    }
    // Nothing staged beside the link either.
    QCOMPARE(QDir(root.filePath(QStringLiteral("lists"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"Gleanbox7.txt"});
}

void TestSafeOpen::specialFilesAreRefusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
    QTest::newRow("socket") << QStringLiteral("socket");
}

void TestSafeOpen::specialFilesAreRefusedWithoutWaiting()
{
    QFETCH(QString, kind);
    const QString path = m_dir->filePath(QStringLiteral("Gleanbox1.txt"));
    // Stays -1 for the kinds that need no socket, so the end of the test knows whether there is
    // one to close.
    int listening = -1;
    if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(native(path).constData(), 0600) == 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = native(path);
        // The strict comparison leaves room for the closing zero byte, which the zeroed address
        // already holds.
        QVERIFY(size_t(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // bind() is what creates the socket file at the path.
        QVERIFY(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    }
    // A plain open() of a FIFO can wait for the other end, and reading /dev/zero never ends; the
    // alarm from init() turns either into a failure. The link to /dev/zero must be refused for
    // what it leads to, not by the link rule.
    for (const auto &[what, access] : readers() + writers())
        expectRefusal(what, access, path, AppError::notRegularFile(path).number());
    // Shows that no writer, StagedFile::replace above all, put a regular file in place of the
    // special one.
    QVERIFY(!QFileInfo(path).isFile());
    if (listening >= 0)
        ::close(listening);
}

void TestSafeOpen::lockFileThatIsAFifo()
{
    const QString folder = m_dir->path() + QLatin1Char('/');
    QVERIFY(::mkfifo(native(FolderLock::lockPath(folder)).constData(), 0600) == 0);
    FolderLock lock(folder);
    // Unlike the readers and writers, the lock reports by returning false and keeping a text in
    // error(), which must name the lock file.
    QVERIFY(!lock.tryLock());
    QVERIFY2(lock.error().contains(FolderLock::lockPath(folder)), qPrintable(lock.error()));
}

void TestSafeOpen::truncationWaitsForTheChecks()
{
    // A refused link leaves its target whole, though the open asked for a
    // file cut to nothing; a file that may be opened is cut.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("shared")));
    const QString target = m_dir->filePath(QStringLiteral("secret.txt"));
    writeBytes(target, "secret");
    const QString link = m_dir->filePath(QStringLiteral("shared/Gleanbox1.tmp"));
    QVERIFY(QFile::link(target, link));
    setMode(m_dir->filePath(QStringLiteral("shared")), 0777);
    // The folder's mode of 0777 gets the link refused. Had O_TRUNC gone along with the first open,
    // "secret" would already be lost by then.
    QVERIFY_THROWS_EXCEPTION(AppError, SafeOpen::open(link, O_WRONLY | O_TRUNC));
    QCOMPARE(readBytes(target), QByteArray("secret"));

    FileIdentity opened;
    const FileDescriptor fd = SafeOpen::open(target, O_WRONLY | O_TRUNC, 0, &opened);
    QVERIFY(fd.isOpen());
    // The 6 is the length of "secret": the identity describes the file as found, while the next
    // check finds it empty.
    QCOMPARE(opened.size, qint64(6)); // looked at before the cut
    QCOMPARE(readBytes(target), QByteArray());
}

void TestSafeOpen::readsStopAtTheBound()
{
    // /dev/zero measures 0 bytes and never ends: a read of its descriptor
    // stops at the bound, whatever the size said.
    const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    QVERIFY(zero >= 0);
    QByteArray out;
    TextFile::readFrom(zero, 0, 0, out);
    // With no limit passed, the read ends at 1 << 20 = 1048576 bytes. The descriptor comes from a
    // plain open(), since the program's own way in refuses /dev/zero.
    QCOMPARE(out.size(), qsizetype(1) << 20);
    TextFile::readFrom(zero, 0, 10, out, 4096);
    QCOMPARE(out.size(), qsizetype(4096)); // followed past the measured size up to the limit
    ::close(zero);

    // A copy larger than the limit once opened is not read at all.
    const QString path = m_dir->filePath(QStringLiteral("big.txt"));
    writeBytes(path, QByteArray(200, 'x'));
    const FileSnapshot big = FileSnapshot::readAtMost(path, 100);
    // 200 bytes against a limit of 100 throw nothing: the identity carries the real size and the
    // bytes stay empty, so a caller must look at the size to tell this from an empty file.
    QCOMPARE(big.identity().size, qint64(200));
    QVERIFY(big.bytes().isEmpty());
    // The limit is inclusive: a file of exactly 200 bytes is read whole.
    QCOMPARE(FileSnapshot::readAtMost(path, 200).bytes(), QByteArray(200, 'x'));
}

QTEST_GUILESS_MAIN(TestSafeOpen)
#include "tst_safeopen.moc"
