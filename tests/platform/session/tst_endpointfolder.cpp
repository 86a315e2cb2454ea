/*
 * Checks where the program puts its endpoint sockets and how another caller finds them.
 * EndpointFolder::choose() is run with XDG_RUNTIME_DIR pointing at folders of different kinds, and
 * must return either that folder or the private cache folder, with a notice where one is due.
 * EndpointRecord is then tested through the lock file of a lists folder: a path written there must
 * be read back, and a note with a single flaw must give nothing. Since the tests change
 * environment variables of the whole process, init() saves them and cleanup() puts them back.
 */
#include "endpointfolder.h"
#include "endpointrecord.h"
#include "folderlock.h"
#include "instancechannel.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Stands for the other user, and serves as both user and group number in the chown() calls.
constexpr uid_t nobody = 65534;

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Uses lstat(), so a link is judged by itself and not by what it leads to. If the call fails, the
// zeroed struct gives 0.
int modeOf(const QString &path)
{
    struct stat st {};
    ::lstat(native(path).constData(), &st);
    return int(st.st_mode & 07777);
}

// A socket file at `path`, as a listening window leaves it.
bool makeSocket(const QString &path)
{
    // Closing the descriptor does not remove the file that bind() made, so the path remains a
    // socket with nobody listening, which is all these tests need.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Cuts a path that is too long and always ends it with a zero byte.
    qstrncpy(address.sun_path, native(path).constData(), sizeof(address.sun_path));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace

// Where the endpoints lie, and the window's note of its own.
class TestEndpointFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theRuntimeFolder_data();
    void theRuntimeFolder();
    void theRecordFindsTheWindow();
    void aRecordIsBelievedOnlyWhenItIsSound_data();
    void aRecordIsBelievedOnlyWhenItIsSound();

private:
    // Shared by all tests of this object, so the cache folder may already exist from an earlier
    // row.
    QTemporaryDir m_cache;
    // A null value means the variable was not set at all.
    QByteArray m_oldRuntime;
    QByteArray m_oldCache;
};

// The runtime variable is only saved here; theRuntimeFolder() sets it for each row. The cache is
// redirected so that the user's real one is not touched.
void TestEndpointFolder::init()
{
    m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    m_oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", native(m_cache.path()));
}

void TestEndpointFolder::cleanup()
{
    // A variable that was unset has to be removed again, because setting it to an empty text would
    // not be the same state.
    for (const auto &[name, value] : {std::pair{"XDG_RUNTIME_DIR", m_oldRuntime}, {"XDG_CACHE_HOME", m_oldCache}}) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

// The column used tells whether the runtime folder is taken, and why holds words the notice must
// contain. An empty why asks for no notice at all.
void TestEndpointFolder::theRuntimeFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("why");
    QTest::newRow("private and the user's") << "private" << true << "";
    // A folder open to all is accepted because the user owns it and can close it; the mode check
    // in the test shows that this was done.
    QTest::newRow("the user's, open to all: closed first") << "open" << true << "";
    // An unset variable leads to the cache folder without a notice, unlike the unusable values
    // below.
    QTest::newRow("unset") << "unset" << false << "";
    QTest::newRow("a relative path") << "relative" << false << "not an absolute path";
    QTest::newRow("missing") << "missing" << false << "missing";
    QTest::newRow("a link to a private folder") << "link" << false << "a link";
    QTest::newRow("a file") << "file" << false << "not a folder";
    QTest::newRow("another user's, open to all") << "foreign" << false << "owned by another user";
}

// $XDG_RUNTIME_DIR holds the endpoints only when nobody else can enter it;
// otherwise the program says why and uses its private cache folder.
void TestEndpointFolder::theRuntimeFolder()
{
    QFETCH(QString, kind);
    QFETCH(bool, used);
    QFETCH(QString, why);
    QTemporaryDir scratch;
    QString runtime = scratch.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkdir(runtime));
    if (kind == QLatin1String("private")) {
        QVERIFY(::chmod(native(runtime).constData(), 0700) == 0);
    } else if (kind == QLatin1String("open")) {
        // Starts with all rights for everybody. 01777 & 077 is 077, so the check further down
        // passes only if choose() has taken those bits away.
        QVERIFY(::chmod(native(runtime).constData(), 01777) == 0);
    } else if (kind == QLatin1String("relative")) {
        runtime = QStringLiteral("run");
    } else if (kind == QLatin1String("missing")) {
        runtime = scratch.filePath(QStringLiteral("gone"));
    } else if (kind == QLatin1String("link")) {
        // The link leads to a folder that would do by itself, so it is refused for being a link.
        QVERIFY(QFile::link(runtime, scratch.filePath(QStringLiteral("link"))));
        runtime = scratch.filePath(QStringLiteral("link"));
    } else if (kind == QLatin1String("file")) {
        runtime = scratch.filePath(QStringLiteral("file"));
        QFile f(runtime);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("foreign")) {
        // Only root may give a folder away, so this row is skipped for ordinary users.
        if (::geteuid() != 0)
            QSKIP("a folder of another user's needs root");
        QVERIFY(::chown(native(runtime).constData(), nobody, nobody) == 0);
        QVERIFY(::chmod(native(runtime).constData(), 01777) == 0);
    }
    if (kind == QLatin1String("unset"))
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", native(runtime));

    const EndpointFolder::Choice choice = EndpointFolder::choose();
    const QString cache = m_cache.path() + QStringLiteral("/gleanbox");
    // The folder must be exactly one of the two, never the runtime folder under another spelling.
    QCOMPARE(choice.folder, used ? runtime : cache);
    // Holds for both outcomes: no right for group or others, as with 0700 & 077 = 0.
    QCOMPARE(modeOf(choice.folder) & 077, 0);
    if (why.isEmpty()) {
        QCOMPARE(choice.notice, QString());
    } else {
        // The notice has to name the folder that was turned down, the reason and the folder used
        // instead.
        QVERIFY2(choice.notice.contains(runtime), qPrintable(choice.notice));
        QVERIFY2(choice.notice.contains(why), qPrintable(choice.notice));
        QVERIFY2(choice.notice.contains(cache), qPrintable(choice.notice));
    }
}

// A caller whose own choice of endpoint folder differs from the window's
// finds the window through the note in the lock file.
void TestEndpointFolder::theRecordFindsTheWindow()
{
    QTemporaryDir lists;
    QTemporaryDir runtime;
    const QString folder = lists.path() + QLatin1Char('/');
    FolderLock lock(folder);
    // The lock comes first because the note is written through the descriptor it holds open.
    QVERIFY(lock.tryLock());
    const QString endpoint = runtime.path() + QLatin1Char('/') + InstanceChannel::endpointName(folder);
    // The lock file exists by now but holds no note, which must read as no endpoint.
    QVERIFY(!EndpointRecord::read(folder));
    // The socket must exist before the note is read back, as a path without a socket there is not
    // believed.
    QVERIFY(makeSocket(endpoint));
    QVERIFY(EndpointRecord::write(FolderLock::lockPath(folder), lock.descriptor(), endpoint));
    QCOMPARE(EndpointRecord::read(folder), std::optional<QString>(endpoint));
    // A later window writes its own over it.
    QTemporaryDir later;
    const QString second = later.path() + QLatin1Char('/') + InstanceChannel::endpointName(folder);
    QVERIFY(makeSocket(second));
    QVERIFY(EndpointRecord::write(FolderLock::lockPath(folder), lock.descriptor(), second));
    // Gives exactly the second path, so nothing of the first note may remain in the file.
    QCOMPARE(EndpointRecord::read(folder), std::optional<QString>(second));
}

// Each row spoils one thing and keeps the rest sound, so the refusal can be put down to that one
// thing.
void TestEndpointFolder::aRecordIsBelievedOnlyWhenItIsSound_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("another folder's endpoint") << "other name";
    QTest::newRow("a relative path") << "relative";
    QTest::newRow("no socket there") << "file";
    QTest::newRow("a socket in another user's folder") << "foreign folder";
    QTest::newRow("the lock file a FIFO") << "fifo";
    QTest::newRow("the lock file a link") << "link";
}

// Others may write a shared lists folder: a note that names anything but
// this folder's endpoint, a socket of the user's in a private folder of the
// user's, is not believed, and reading it never blocks.
void TestEndpointFolder::aRecordIsBelievedOnlyWhenItIsSound()
{
    QFETCH(QString, kind);
    QTemporaryDir lists;
    QTemporaryDir runtime;
    const QString folder = lists.path() + QLatin1Char('/');
    const QString lockPath = FolderLock::lockPath(folder);
    QString endpoint = runtime.path() + QLatin1Char('/') + InstanceChannel::endpointName(folder);
    QByteArray note;
    if (kind == QLatin1String("other name")) {
        // A real socket in a private folder, but under a name that is not the one derived from
        // this lists folder.
        endpoint = runtime.filePath(QStringLiteral("gleanbox-000000000000000000000000.socket"));
        QVERIFY(makeSocket(endpoint));
    } else if (kind == QLatin1String("relative")) {
        QVERIFY(makeSocket(endpoint));
        // With runtime as the current folder the bare name does lead to the socket, so only its
        // being relative speaks against it.
        QVERIFY(QDir::setCurrent(runtime.path()));
        endpoint = InstanceChannel::endpointName(folder);
    } else if (kind == QLatin1String("file")) {
        // The right name in the right folder, but a regular file.
        QFile f(endpoint);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("foreign folder")) {
        if (::geteuid() != 0)
            QSKIP("a folder of another user's needs root");
        QVERIFY(makeSocket(endpoint));
        // The folder is given away after the socket is made, so the socket itself still belongs to
        // the caller.
        QVERIFY(::chown(native(runtime.path()).constData(), nobody, nobody) == 0);
    } else {
        // For the FIFO and link rows the endpoint is sound and only the lock file is wrong.
        QVERIFY(makeSocket(endpoint));
    }
    // The note is the path in the file system's encoding followed by a line end.
    note = native(endpoint) + '\n';
    if (kind == QLatin1String("fifo")) {
        // Nobody ever writes to this FIFO, so a reader that opened it in the ordinary way would
        // hang here.
        QVERIFY(::mkfifo(native(lockPath).constData(), 0600) == 0);
    } else if (kind == QLatin1String("link")) {
        // The file behind the link holds a note that would be believed in a real lock file, so
        // following the link would show as a result.
        const QString elsewhere = runtime.filePath(QStringLiteral("note"));
        QFile f(elsewhere);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(note);
        // Closing writes out the buffered note before anything reads it; in the branch below the
        // end of the block does the same.
        f.close();
        QVERIFY(QFile::link(elsewhere, lockPath));
    } else {
        QFile f(lockPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(note);
    }
    QCOMPARE(EndpointRecord::read(folder), std::nullopt);
}

QTEST_GUILESS_MAIN(TestEndpointFolder)
#include "tst_endpointfolder.moc"
