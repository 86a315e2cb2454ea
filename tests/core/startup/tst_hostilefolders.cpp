/*
 * Tests how the program behaves when links, FIFOs or other users' folders stand where it expects
 * its own files. Each test builds the bad state on disk in a temporary folder, runs the real
 * start-up, an erase, the timer or the choice of cache folder, and then looks at both sides: what
 * the user was told and what is left on disk. The small helpers on top read modes and owners
 * without following links and put a time limit on a start that might block.
 */
#include "folders.h"
#include "itemedits.h"
#include "liststore.h"
#include "otheruser.h"
#include "startup.h"
#include "testapp.h"
#include "tictoc.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The result is a temporary. Its constData() may be handed to a system call within the same
// expression, but must not be kept beyond it.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// lstat() describes a link itself and not its target. The mask drops the file type but keeps the
// sticky bit, so 01777 can be compared; a failed call gives 0.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A failed call gives uid_t(-1), which matches no real user, so a missing path cannot pass for an
// owned one.
uid_t ownerOf(const QString &path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// Runs the start-up; true when it ended the program (a fatal report).
bool startEnded(TestApp &t)
{
    t.app.startup().setEnvironment(t.folders.prog(), t.folders.temp());
    ::alarm(30); // a start that waits in open() fails here instead of hanging
    bool ended = false;
    try {
        t.app.startup().Main({});
    } catch (const ProgramEnded &) {
        ended = true;
    }
    ::alarm(0);
    return ended;
}

// The one message shown, which must name `path`.
void expectOneReportNaming(const TestApp &t, const QString &path)
{
    // The count is checked first because first() must not be called on an empty list.
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY2(t.desk.messages.first().text.contains(path), qPrintable(t.desk.messages.first().text));
}

} // namespace

// Qt Test runs each private slot, once for each row when a slot of the same name ending in _data
// exists.
class TestHostileFolders : public QObject
{
    Q_OBJECT

private slots:
    void copiesInASharedTempFolder_data();
    void copiesInASharedTempFolder();
    void specialFilesInTheListsFolder_data();
    void specialFilesInTheListsFolder();
    void listFileSwappedForAFifoWhileShown();
    void privateCacheFolder_data();
    void privateCacheFolder();
};

// The name of the copy decides when the link is planted: the backup copy is met during the start,
// the temp copy only at a later change to the list.
void TestHostileFolders::copiesInASharedTempFolder_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<bool>("byAnotherUser");
    QTest::newRow("backup copy") << QStringLiteral("Gleanbox1.bak") << false;
    QTest::newRow("temp copy") << QStringLiteral("Gleanbox1.tmp") << false;
    QTest::newRow("backup copy, another user's link") << QStringLiteral("Gleanbox1.bak") << true;
    QTest::newRow("temp copy, another user's link") << QStringLiteral("Gleanbox1.tmp") << true;
}

void TestHostileFolders::copiesInASharedTempFolder()
{
    // TEMP names a folder that everybody may write, as /tmp is; someone put
    // links there under the names of the copies, to the user's own file.
    QFETCH(QString, copy);
    // Making a link as somebody else is not possible everywhere. An empty text from unavailable()
    // means that it is; otherwise the text is the reason for the skip.
    QFETCH(bool, byAnotherUser);
    if (byAnotherUser && !OtherUser::unavailable().isEmpty())
        QSKIP(qPrintable(OtherUser::unavailable()));
    TestApp t;
    writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), "a\r\nb");
    const QString secret = t.root.filePath(QStringLiteral("secret.txt"));
    writeBytes(secret, "my secret");
    // A narrow mode is set so that the check at the end would notice a change of permissions made
    // through the link.
    QVERIFY(::chmod(native(secret).constData(), 0600) == 0);
    OtherUser::share(t.root.path(), t.folders.temp());
    const QString planted = t.folders.temp() + QLatin1Char('/') + copy;
    const QStringList link{QStringLiteral("-s"), secret, planted};
    // A check that fails in here leaves only the lambda. The test is marked as failed but its
    // later steps still run.
    auto plant = [&] {
        if (byAnotherUser)
            QVERIFY(OtherUser::run(QStringLiteral("ln"), link));
        else
            QCOMPARE(QProcess::execute(QStringLiteral("ln"), link), 0);
    };

    if (copy.endsWith(QLatin1String(".bak"))) {
        // The program goes on without a fresh backup, and says why.
        plant();
        QVERIFY(!startEnded(t));
    } else {
        // The start has to succeed before the link exists, so that the erase is the first to meet
        // it.
        QVERIFY(!startEnded(t));
        plant();
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.itemEdits().Erase(0));
        // The list still holds both items: the erase stopped before it touched the list file.
        QCOMPARE(readBytes(t.progFile(QStringLiteral("Gleanbox1.txt"))), QByteArray("a\r\nb"));
    }
    expectOneReportNaming(t, planted);
    // The link was neither written through, nor used to change the mode of its target, nor
    // replaced by a file.
    QCOMPARE(readBytes(secret), QByteArray("my secret"));
    QCOMPARE(modeOf(secret), mode_t(0600));
    QVERIFY(QFileInfo(planted).isSymLink());
}

void TestHostileFolders::specialFilesInTheListsFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("list file") << QStringLiteral("Gleanbox1.txt");
    QTest::newRow("settings file") << QStringLiteral("Gleanbox.ini");
}

void TestHostileFolders::specialFilesInTheListsFolder()
{
    // A FIFO under the name of a file the start opens: the start reports it
    // and ends, instead of waiting for a writer that never comes.
    QFETCH(QString, name);
    TestApp t;
    // In the settings row the list file is an ordinary one, which leaves the FIFO as the only
    // thing to report.
    if (name != QLatin1String("Gleanbox1.txt"))
        writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), "a");
    const QString path = t.progFile(name);
    // Mode 0600 lets the owner open the FIFO, so the refusal must come from its type and not from
    // its permissions.
    QVERIFY(::mkfifo(native(path).constData(), 0600) == 0);
    QVERIFY(startEnded(t));
    expectOneReportNaming(t, path);
    QVERIFY(t.desk.messages.first().text.contains(QStringLiteral("not a regular file")));
}

void TestHostileFolders::listFileSwappedForAFifoWhileShown()
{
    TestApp t;
    writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), "a\r\nb");
    QVERIFY(!startEnded(t));
    const QString path = t.progFile(QStringLiteral("Gleanbox1.txt"));
    // mkfifo() fails on a name that exists, so the list file has to go first.
    QVERIFY(QFile::remove(path));
    QVERIFY(::mkfifo(native(path).constData(), 0600) == 0);
    ::alarm(30);
    // The timer may return or end the program; the test accepts both and asks only for the one
    // report.
    try {
        t.app.tictoc().TicToc_Timer();
    } catch (const ProgramEnded &) {
    }
    ::alarm(0);
    expectOneReportNaming(t, path);
    QVERIFY(t.desk.messages.first().text.contains(QStringLiteral("not a regular file")));
}

void TestHostileFolders::privateCacheFolder_data()
{
    QTest::addColumn<QString>("found");
    // True when the folder found must be the one chosen, false when the program must pick another.
    QTest::addColumn<bool>("used");
    QTest::newRow("own folder that others may enter") << QStringLiteral("own 0777") << true;
    QTest::newRow("link to a folder everybody may write") << QStringLiteral("link") << false;
    QTest::newRow("another user's folder that others may enter") << QStringLiteral("foreign 0777") << false;
    QTest::newRow("another user's private folder") << QStringLiteral("foreign 0700") << false;
    QTest::newRow("a file") << QStringLiteral("file") << false;
}

void TestHostileFolders::privateCacheFolder()
{
    QFETCH(QString, found);
    QFETCH(bool, used);
    // Only root can give a folder away with chown().
    if (found.startsWith(QLatin1String("foreign")) && ::geteuid() != 0)
        QSKIP("a folder of another user is made by root only");
    QTemporaryDir home;
    const QString cache = home.filePath(QStringLiteral("cache"));
    const QString folder = cache + QStringLiteral("/gleanbox");
    QVERIFY(QDir().mkpath(cache));
    const QString open = home.filePath(QStringLiteral("open"));
    if (found == QLatin1String("link")) {
        QVERIFY(QDir().mkpath(open));
        QVERIFY(::chmod(native(open).constData(), 01777) == 0);
        QVERIFY(QFile::link(open, folder));
    } else if (found == QLatin1String("file")) {
        writeBytes(folder, "x");
    } else {
        QVERIFY(QDir().mkpath(folder));
        // mkpath() is subject to the umask, so the mode is set explicitly.
        QVERIFY(::chmod(native(folder).constData(), found.endsWith(QLatin1String("0777")) ? 0777 : 0700) == 0);
        if (found.startsWith(QLatin1String("foreign")))
            QVERIFY(::chown(native(folder).constData(), 65534, 65534) == 0);
    }
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    // The environment belongs to the whole process. The old value is put back right after the
    // choice, before any check can leave the function.
    qputenv("XDG_CACHE_HOME", native(cache));
    // The warning is required here: Qt Test fails the row if the message does not come. The path
    // is escaped because its dots would match any character.
    if (!used)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Gleanbox: %1 is not a folder of the user's own")
                                                                  .arg(QRegularExpression::escape(folder))));
    Folders folders;
    folders.setTempDir(QString());
    qputenv("XDG_CACHE_HOME", saved);

    // The cleaned path has no trailing slash, so it can be compared as text.
    const QString chosen = QDir::cleanPath(folders.tempDir());
    QCOMPARE(chosen == folder, used);
    // Whatever was chosen is the user's own, a real folder no one else may enter.
    QVERIFY(QFileInfo(chosen).isDir() && !QFileInfo(chosen).isSymLink());
    QCOMPARE(ownerOf(chosen), ::geteuid());
    // This also covers the row with the user's own 0777 folder: it is used, but narrowed to 0700
    // first.
    QCOMPARE(modeOf(chosen), mode_t(0700));
    if (!used) {
        // What was found stays as it was.
        if (found == QLatin1String("link"))
            QCOMPARE(modeOf(open), mode_t(01777));
        else if (found != QLatin1String("file"))
            QCOMPARE(modeOf(folder), found.endsWith(QLatin1String("0777")) ? mode_t(0777) : mode_t(0700));
        // The temporary home removes only what lies under it, so the folder chosen instead is
        // deleted here.
        QVERIFY(QDir(chosen).removeRecursively());
    }
}

QTEST_GUILESS_MAIN(TestHostileFolders)
#include "tst_hostilefolders.moc"
