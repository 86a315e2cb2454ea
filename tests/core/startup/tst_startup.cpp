/*
 * Runs the program's start-up and window closing against a fixture that supplies a program folder,
 * a temp folder, a clipboard and a desk that records messages. A test first gives start-up its
 * folders, writes the settings or list files it needs, and then calls Main with the command line
 * arguments. The outcome is read back from the files on disk, the loaded list, the window signals
 * and the desk. A fatal start shows as ProgramEnded thrown out of Main, with one message left on
 * the desk. The closing tests carry on from a finished Main to windowClosing.
 */
#include "apperror.h"
#include "feedback.h"
#include "fileidentity.h"
#include "stagedfile.h"
#include "liststore.h"
#include "settings.h"
#include "smalltmpfs.h"
#include "startup.h"
#include "testapp.h"
#include "windowstate.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

// The exact bytes a first start leaves in the settings file, so key order, capitals and CRLF line
// ends all count. queryUnload compares against them again to show that a refused save left the
// file untouched.
const QByteArray defaultLines = "list=1\r\nFont=9\r\nTop=3000\r\nLeft=7000\r\nWidth=4000\r\nHeight=9000\r\n";
// Five items with no line end after the last one. Items count from 0, so "three" is item 2 and the
// newest, "five", is item 4.
const QByteArray fiveItems = "one\r\ntwo\r\nthree\r\nfour\r\nfive";

// Start-up reads the program folder and TEMP from the fixture's folders.
void useFolders(TestApp &t)
{
    t.app.startup().setEnvironment(t.root.filePath(QStringLiteral("prog")), t.root.filePath(QStringLiteral("temp")));
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for it from the slot of the same
// name ending in _data. The class has no members: a test that starts the program builds its own
// TestApp, so files, clipboard and messages do not carry over between rows.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void firstStartWritesDefaults();
    void startFromSavedSettings();
    void commandLineItem_data();
    void commandLineItem();
    void commandLine_data();
    void commandLine();
    void commandLineBeyond16BitsIsFatal();
    void emptyTempUsesAPrivateCacheFolder_data();
    void emptyTempUsesAPrivateCacheFolder();
    void settingsPathIsAFolder();
    void missingProgramFolderIsFatal();
    void fullTempFolderDoesNotStopTheStart();
    void startAfterAKilledEditFinishesIt();
    void queryUnload_data();
    void queryUnload();
    void queryUnloadFailureLetsTheWindowClose();
};

// No settings or list file is written here before Main, so the defaults and the sample list must
// come from start-up itself.
void TestStartup::firstStartWritesDefaults()
{
    TestApp t;
    useFolders(t);
    // Both spies have to be connected before Main, because the signals they count are sent while
    // it runs.
    QSignalSpy placed(&t.app.window(), &WindowState::mainWindowPlaced);
    QSignalSpy shrink(&t.app.window(), &WindowState::shrinkModeChanged);
    t.app.startup().Main({});
    QCOMPARE(readBytes(t.app.folders().settingsPath()), defaultLines);
    QCOMPARE(readBytes(t.progFile(QStringLiteral("Gleanbox1.txt"))), QByteArray("   <> sample <>"));
    QCOMPARE(placed.size(), 1);
    // The signal carries x before y while the file has Top before Left: Top=3000 and Left=7000
    // become QRect(7000, 3000, 4000, 9000).
    QCOMPARE(placed.first().first().toRect(), QRect(7000, 3000, 4000, 9000));
    QCOMPARE(t.app.window().mainWindowTwips(), QRect(7000, 3000, 4000, 9000));
    // The default lines hold no shrink entry, so no change of shrink mode may be signalled.
    QCOMPARE(shrink.size(), 0);
    QCOMPARE(t.app.lists().selectorPosition(), 0);
    QCOMPARE(t.app.list().count(), 1);
    QCOMPARE(t.app.list().selectedRow(), 0);
    QCOMPARE(t.app.feedback().status(), t.app.folders().appDir());
    QCOMPARE(t.app.folders().appDir(), t.root.filePath(QStringLiteral("prog")) + "/");
    QCOMPARE(t.desk.mainWindowShown, 1);
    QVERIFY(t.app.errors().appReady());
    QCOMPARE(t.clipboard.sets, 0);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestStartup::startFromSavedSettings()
{
    TestApp t;
    useFolders(t);
    // The list and history numbers in the file count from 1, but item counts from 0: list=3 gives
    // selector position 2 and hist1=1 gives history entry 0, while item=1 stays 1.
    writeBytes(t.app.folders().settingsPath(), "list=3\r\nhist1=1\r\nitem=1\r\ntop=100\r\nleft=200\r\nwidth=3500\r\nheight=3000\r\n"
                                     "shrink=true\r\ninvert=true\r\nlist03=Work\r\n");
    writeBytes(t.progFile(QStringLiteral("Gleanbox3.txt")), fiveItems);
    QStringList order;
    // Both signals write into one list because two separate spies could count them but not tell
    // which came first.
    connect(&t.app.window(), &WindowState::mainWindowPlaced, this, [&] { order << QStringLiteral("placed"); });
    connect(&t.app.window(), &WindowState::shrinkModeChanged, this, [&](bool on) { order << QStringLiteral("shrink %1").arg(on); });
    t.app.startup().Main({});
    QCOMPARE(order, (QStringList{"placed", "shrink 1"}));
    QCOMPARE(t.app.window().mainWindowTwips(), QRect(200, 100, 3500, 3000));
    QCOMPARE(t.app.list().listPath(), t.progFile(QStringLiteral("Gleanbox3.txt")));
    QCOMPARE(t.app.lists().selectorPosition(), 2);
    QCOMPARE(t.app.lists().selectorNames().at(2), QStringLiteral("Work"));
    QCOMPARE(t.app.lists().listHistory()[0], qint16(0));
    QVERIFY(t.app.list().invertOrder());
    QCOMPARE(t.app.list().currentItem(), qint16(1));
    // With the order inverted, item 1 of five stands at row 5 - 1 - 1 = 3.
    QCOMPARE(t.app.list().selectedRow(), 3);
    // Loading the list at start-up also makes its backup, byte for byte the same as the list file.
    QCOMPARE(readBytes(t.tempFile(QStringLiteral("Gleanbox3.bak"))), fiveItems);
    QCOMPARE(t.clipboard.sets, 0);
}

void TestStartup::commandLineItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("item"); // -2: not a number
    // The typed number counts from 1 and the result from 0. One is taken off before rounding, and
    // halves then go to the even number: 2.5 becomes 1.5 and then 2, and 3.5 becomes 2.5 and then
    // also 2. Rounding first would give 1 and 3.
    QTest::newRow("3") << "3" << 2;
    QTest::newRow("2.5 to even") << "2.5" << 2;
    QTest::newRow("3.5 to even") << "3.5" << 2;
    QTest::newRow("1.5 to even") << "1.5" << 0;
    QTest::newRow("2.6") << "2.6" << 2;
    QTest::newRow("spaces and sign") << "  +4 " << 3;
    // Results below zero stop at -1, whatever the size of the negative number: "-7" gives -1, not
    // -8.
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("negative") << "-7" << -1;
    QTest::newRow("half below one goes to the even 0") << ".5" << 0;
    // 32768 - 1 = 32767 is the highest value a qint16 holds.
    QTest::newRow("highest") << "32768" << 32767;
    QTest::newRow("word") << "abc" << -2;
    QTest::newRow("empty") << "" << -2;
    QTest::newRow("two numbers") << "3 4" << -2;
    QTest::newRow("number and word") << "3x" << -2;
    QTest::newRow("two points") << "1.2.3" << -2;
    QTest::newRow("sign only") << "-" << -2;
}

void TestStartup::commandLineItem()
{
    QFETCH(QString, text);
    QFETCH(int, item);
    // Since no number gives a result below -1, -2 is free to stand for the empty optional.
    const std::optional<qint16> got = Startup::commandLineItem(text);
    QCOMPARE(got ? int(*got) : -2, item);
}

void TestStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("clipboard"); // empty: untouched
    QTest::newRow("3") << QStringList{"3"} << 2 << "three";
    QTest::newRow("2.5") << QStringList{"2.5"} << 2 << "three";
    QTest::newRow("3.5") << QStringList{"3.5"} << 2 << "three";
    // "0" is parsed to -1, and start-up turns that into the newest item, here 4. A number past the
    // end goes the other way, to item 0.
    QTest::newRow("0 gives the newest") << QStringList{"0"} << 4 << "five";
    QTest::newRow("negative gives the newest") << QStringList{"-3"} << 4 << "five";
    QTest::newRow("above the count gives the top row") << QStringList{"1000"} << 0 << "one";
    QTest::newRow("a word keeps the saved item") << QStringList{"third"} << 1 << "";
    QTest::newRow("no argument keeps the saved item") << QStringList{} << 1 << "";
    QTest::newRow("two arguments are not a number") << QStringList{"3", "4"} << 1 << "";
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, current);
    QFETCH(QString, clipboard);
    TestApp t;
    useFolders(t);
    // The saved item is 1, a value that none of the rows with a number expects, so keeping it
    // cannot be mistaken for a choice made by the argument.
    writeBytes(t.app.folders().settingsPath(), "list=1\r\nitem=1\r\n");
    writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), fiveItems);
    // Known text in the clipboard beforehand lets the rows with an empty expectation show that
    // start-up copied nothing.
    t.clipboard.put(QStringLiteral("before"));
    t.app.startup().Main(arguments);
    QCOMPARE(int(t.app.list().currentItem()), current);
    QCOMPARE(t.clipboard.held(), clipboard.isEmpty() ? QStringLiteral("before") : clipboard);
    // The title shows the clipboard's text after three spaces, also when that text was there
    // before the start.
    QCOMPARE(t.app.feedback().title(), "   " + t.clipboard.held());
    QVERIFY(t.app.errors().appReady());
}

// 40000 - 1 = 39999 does not fit in 16 bits. The start ends with an overflow report before the
// main window is shown, rather than falling back to an item as 1000 does.
void TestStartup::commandLineBeyond16BitsIsFatal()
{
    TestApp t;
    useFolders(t);
    // The report comes while the program is not ready: the timer stays idle.
    bool readyDuringReport = true;
    // The flag starts as true, so the test also fails if the message hook is not called.
    t.desk.onMessage = [&] { readyDuringReport = t.app.errors().appReady(); };
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.startup().Main({QStringLiteral("40000")}));
    QCOMPARE(t.desk.messageTexts(), QStringList{"Error 6  \n\"Overflow\"\n   context = Main"});
    QVERIFY(!readyDuringReport);
    QCOMPARE(t.desk.mainWindowShown, 0);
}

void TestStartup::emptyTempUsesAPrivateCacheFolder_data()
{
    QTest::addColumn<bool>("cacheVariable");
    QTest::addColumn<bool>("folderExists");
    QTest::newRow("XDG_CACHE_HOME") << true << false;
    QTest::newRow("home's .cache") << false << false;
    // A folder left open to others by an older copy is closed again.
    QTest::newRow("existing folder open to all") << true << true;
}

// With TEMP unset the copies of the lists go to the user's own cache folder,
// which only the user can enter, not to the shared temporary folder.
void TestStartup::emptyTempUsesAPrivateCacheFolder()
{
    QFETCH(bool, cacheVariable);
    QFETCH(bool, folderExists);
    TestApp t;
    const QString home = t.root.filePath(QStringLiteral("home"));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    // The environment belongs to the whole process, and a failed QCOMPARE returns from the test at
    // once, so the variables are put back by a guard. An unset XDG_CACHE_HOME reads as a null
    // array and is unset again, not set to an empty value.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldCache.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", oldCache);
    });
    qputenv("HOME", QFile::encodeName(home));
    const QString cache = cacheVariable ? t.root.filePath(QStringLiteral("cache")) : home + QStringLiteral("/.cache");
    if (cacheVariable)
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    else
        qunsetenv("XDG_CACHE_HOME");
    const QString folder = cache + QStringLiteral("/gleanbox/");
    if (folderExists) {
        QVERIFY(QDir().mkpath(folder));
        // Mode 0755 lets other users in, so this row passes only if start-up tightens a folder it
        // did not create.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    }

    writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), fiveItems);
    // The empty second argument stands for an unset TEMP.
    t.app.startup().setEnvironment(t.root.filePath(QStringLiteral("prog")), QString());
    t.app.startup().Main({});
    QCOMPARE(t.app.folders().tempDir(), folder);
    QCOMPARE(t.app.list().backupPath(), folder + "Gleanbox1.bak");
    QCOMPARE(t.app.list().tempPath(), folder + "Gleanbox1.tmp");
    QCOMPARE(readBytes(t.app.list().backupPath()), fiveItems);
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(folder).constData(), &st) == 0);
    // The mask drops the file type but keeps the set-id and sticky bits, so the mode must be 0700
    // exactly.
    QCOMPARE(int(st.st_mode & 07777), 0700);
}

// A folder in the place of the settings file makes writing it fail. That no sample list exists
// afterwards shows that start-up stops at the settings, before it makes the list.
void TestStartup::settingsPathIsAFolder()
{
    TestApp t;
    useFolders(t);
    QVERIFY(QDir().mkdir(t.app.folders().settingsPath()));
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.startup().Main({}));
    QCOMPARE(t.desk.messageTexts(), QStringList{"unable to save settings\nare you logged on as a guest?"});
    QVERIFY(!QFile::exists(t.progFile(QStringLiteral("Gleanbox1.txt"))));
}

void TestStartup::missingProgramFolderIsFatal()
{
    TestApp t;
    t.app.startup().setEnvironment(t.root.filePath(QStringLiteral("gone")), t.root.filePath(QStringLiteral("temp")));
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.startup().Main({}));
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY(t.desk.messages.first().text.endsWith(QStringLiteral("context = iniT")));
}

void TestStartup::fullTempFolderDoesNotStopTheStart()
{
    GLEANBOX_SMALL_TMPFS(fs, 64 * 1024)
    TestApp t;
    t.app.startup().setEnvironment(t.root.filePath(QStringLiteral("prog")), fs.path());
    writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), fiveItems);
    // Filling comes after the fixture's own writes and right before Main, so that the backup is
    // what runs out of space. The list itself is in the program folder, outside the small file
    // system.
    fs.fill();
    t.app.startup().Main({});
    // The missing backup is reported, and the program starts all the same.
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY2(t.desk.messages.first().text.contains(QStringLiteral("The backup copy could not be written")),
             qPrintable(t.desk.messages.first().text));
    QVERIFY(!t.desk.ended);
    QCOMPARE(t.desk.mainWindowShown, 1);
    QVERIFY(t.app.errors().appReady());
    QCOMPARE(t.app.list().count(), 5);
}

void TestStartup::startAfterAKilledEditFinishesIt()
{
    // An erase was complete in its new file when the program died, waiting
    // for the rename; the next start finishes it and says so, and the
    // backup is of the finished list.
    TestApp t;
    useFolders(t);
    const QString list = t.progFile(QStringLiteral("Gleanbox1.txt"));
    writeBytes(list, fiveItems);
    const FileIdentity id = FileIdentity::of(list);
    // The record's name carries the inode, size and time of the list file, so the identity must be
    // taken after the list is written. Writing the list again later would give it another identity
    // than the name states.
    writeBytes(StagedFile::recordPath(list, QStringLiteral("ready.%1.%2.%3").arg(id.inode).arg(id.size).arg(id.mtimeNs)),
               "one\r\nthree\r\nfour\r\nfive");
    t.app.startup().Main({});
    QCOMPARE(t.app.feedback().status(), QStringLiteral("unfinished write finished"));
    QCOMPARE(t.app.list().count(), 4);
    QCOMPARE(readBytes(t.tempFile(QStringLiteral("Gleanbox1.bak"))), QByteArray("one\r\nthree\r\nfour\r\nfive"));
    // Hidden files are listed too, so a record left behind would show up here.
    QCOMPARE(QDir(t.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Gleanbox.ini", "Gleanbox1.txt"}));
}

void TestStartup::queryUnload_data()
{
    QTest::addColumn<bool>("sessionEnding");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("saved");
    // Saving needs a user's close, a window that is not minimised and a top from 0 to 20000, both
    // ends included. The rows on either side, -1 and 20001, pin the limits.
    QTest::newRow("user closes") << false << 1500 << false << true;
    QTest::newRow("top at 0") << false << 0 << false << true;
    QTest::newRow("top at 20000") << false << 20000 << false << true;
    QTest::newRow("session ending") << true << 1500 << false << false;
    QTest::newRow("minimised") << false << 1500 << true << false;
    QTest::newRow("top above the screen") << false << -1 << false << false;
    QTest::newRow("top below 20000") << false << 20001 << false << false;
}

void TestStartup::queryUnload()
{
    QFETCH(bool, sessionEnding);
    QFETCH(int, top);
    QFETCH(bool, minimized);
    QFETCH(bool, saved);
    TestApp t;
    useFolders(t);
    t.app.startup().Main({});
    t.app.window().setMainWindowTwips(QRect(800, top, 4200, 9100));
    const bool result = t.app.startup().windowClosing(
        sessionEnding ? CloseReason::SessionEnding : CloseReason::User, top, minimized);
    QCOMPARE(result, saved);
    const QByteArray file = readBytes(t.app.folders().settingsPath());
    if (saved) {
        // The line end in front of top makes the match start at a whole line. The rectangle is x,
        // y, width, height, so 800 is left and 4200 is width, though height is written first.
        QVERIFY(file.contains("\r\ntop=" + QByteArray::number(top) + "\r\nleft=800\r\nheight=9100\r\nwidth=4200\r\n"));
        QCOMPARE(t.desk.popupsClosed, 1);
        QCOMPARE(t.app.errors().errorContext(), QStringLiteral("Form_QueryUnload"));
    } else {
        QCOMPARE(file, defaultLines);
        // A close that saves nothing leaves the popups open as well.
        QCOMPARE(t.desk.popupsClosed, 0);
    }
    QVERIFY(t.desk.messages.isEmpty());
}

void TestStartup::queryUnloadFailureLetsTheWindowClose()
{
    TestApp t;
    useFolders(t);
    t.app.startup().Main({});
    // The folder is changed only after a good start, so the failure falls on the save at closing.
    // Unlike a failed start it does not end the program: false is returned, one message is shown,
    // and the popups are closed nonetheless.
    t.app.folders().setAppDir(t.root.filePath(QStringLiteral("gone")));
    QVERIFY(!t.app.startup().windowClosing(CloseReason::User, 1500));
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY(t.desk.messages.first().text.endsWith(QStringLiteral("context = Form_QueryUnload")));
    QVERIFY(!t.desk.ended);
    QCOMPARE(t.desk.popupsClosed, 1);
}

// Needs no display, since only a QCoreApplication is made. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
