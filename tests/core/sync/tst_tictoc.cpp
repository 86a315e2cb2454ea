#include "feedback.h"
#include "liststore.h"
#include "startup.h"
#include "testapp.h"
#include "tictoc.h"
#include "faulthook.h"

#include "listfile.h"
#include "listfilegrace.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace {

const QByteArray threeItems = "one\r\ntwo\r\nthree";

QString listFile(TestApp &t)
{
    return t.progFile(QStringLiteral("Gleanbox1.txt"));
}

// Started on list 1 holding `bytes`, with the program ready.
void start(TestApp &t, const QByteArray &bytes = threeItems)
{
    t.app.startup().setEnvironment(t.root.filePath(QStringLiteral("prog")), t.root.filePath(QStringLiteral("temp")));
    writeBytes(listFile(t), bytes);
    t.app.startup().Main({});
}

// Another program rewrites the list file; its time moves on for certain.
void changeByAnotherProgram(TestApp &t, const QByteArray &bytes)
{
    writeBytes(listFile(t), bytes);
    QFile f(listFile(t));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
}

// The real file system, where the list file goes aside just as a load
// reads its time: gone between the timer's look and the load.
struct VanishingFiles : PosixFileAttributes
{
    FileTime modificationTime(const QString &path) override
    {
        if (!vanish.isEmpty() && path == vanish) {
            vanish.clear();
            QFile::rename(path, aside);
        }
        return PosixFileAttributes::modificationTime(path);
    }
    QString vanish;
    QString aside;
};

// The program started on three items over VanishingFiles.
struct VanishingApp
{
    VanishingApp()
    {
        app.folders().setAppDir(folders.prog());
        app.folders().setTempDir(folders.temp());
        app.startup().setEnvironment(folders.prog(), folders.temp());
        list = app.folders().appDir() + QStringLiteral("Gleanbox1.txt");
        writeBytes(list, threeItems);
        app.startup().Main({});
    }

    TestFolders folders;
    FakeClipboard clipboard;
    VanishingFiles files;
    FakeClock clock;
    FakeDesk desk;
    FakeShell shell;
    FakePrinter printer;
    App app{Services{clipboard, files, clock, desk, shell, &printer}};
    QString list;
};

} // namespace

class TestTicToc : public QObject
{
    Q_OBJECT

private slots:
    void statusAgesOverTicks();
    void unchangedFileRefreshesTitle();
    void changedFileIsReloaded_data();
    void changedFileIsReloaded();
    void notReadyDoesNothing();
    void removedListFileIsReportedAndRetried();
    void aTickLeftByAnExceptionDoesNotStopTheNext();
    void changeThatKeepsTheTimeIsReloaded_data();
    void changeThatKeepsTheTimeIsReloaded();
    void missingForAMoment_data();
    void missingForAMoment();
    void missingForGoodAfterTheGrace();
    void loadThatFindsTheFileGoneWaits();
    void editWaitsForTheListFile();
    void reloadAfterAPasteWaitsForTheListFile();
};

void TestTicToc::statusAgesOverTicks()
{
    TestApp t;
    start(t);
    Feedback &f = t.app.feedback();
    QCOMPARE(f.status(), t.app.folders().appDir());
    QStringList seen;
    for (int tick = 0; tick < 5; ++tick) {
        t.app.tictoc().TicToc_Timer();
        seen << f.status();
    }
    // The folder stays one tick more, then the idle line blinks a dot.
    QCOMPARE(seen, (QStringList{t.app.folders().appDir(), "", ".", "", "."}));

    f.setStatus(QStringLiteral("saved settings"));
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(f.status(), QStringLiteral("saved settings"));
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(f.status(), QString());
    QVERIFY(t.desk.eventRuns > 0);
}

void TestTicToc::unchangedFileRefreshesTitle()
{
    TestApp t;
    start(t);
    t.clipboard.put(QStringLiteral("from another program"));
    const int reads = t.clipboard.reads;
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().title(), QStringLiteral("   from another program"));
    QCOMPARE(t.app.feedback().clipLengthLabel(), QStringLiteral("clip length 20"));
    QVERIFY(t.clipboard.reads > reads);
    QCOMPARE(t.app.list().count(), 3);
}

void TestTicToc::changedFileIsReloaded_data()
{
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("selectRow");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::newRow("appended: same index") << QByteArray("one\r\ntwo\r\nthree\r\nfour") << false << 1 << 4 << 1;
    QTest::newRow("shrunk below the index: top row") << QByteArray("one") << false << 2 << 1 << 0;
    QTest::newRow("inverted, shrunk: top row is the newest") << QByteArray("one\r\ntwo") << true << 0 << 2 << 1;
}

void TestTicToc::changedFileIsReloaded()
{
    QFETCH(QByteArray, changed);
    QFETCH(bool, invert);
    QFETCH(int, selectRow);
    QFETCH(int, count);
    QFETCH(int, current);
    TestApp t;
    if (invert)
        writeBytes(t.app.folders().settingsPath(), "invert=true\r\n");
    start(t);
    ListStore &list = t.app.list();
    list.recordSelection(selectRow);
    t.clipboard.put(QStringLiteral("held"));
    const int sets = t.clipboard.sets;
    const int clears = t.clipboard.clears;
    const QByteArray backup = readBytes(t.tempFile(QStringLiteral("Gleanbox1.bak")));
    const FileTime before = list.listFileTime();

    changeByAnotherProgram(t, changed);
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("refreshed"));
    QCOMPARE(list.count(), count);
    QCOMPARE(int(list.currentItem()), current);
    QCOMPARE(list.selectedRow(), list.rowOfIndex(current));
    QVERIFY(list.listFileTime() != before);
    QCOMPARE(t.clipboard.held(), QStringLiteral("held"));
    QCOMPARE(t.clipboard.sets, sets);
    QCOMPARE(t.clipboard.clears, clears);
    QCOMPARE(readBytes(t.tempFile(QStringLiteral("Gleanbox1.bak"))), backup);
    QCOMPARE(t.app.feedback().title(), QStringLiteral("   held"));

    // The next tick finds the file as loaded: no second reload. The word
    // replaced the folder name, which had already survived a tick, so it goes.
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QString());
    QCOMPARE(list.count(), count);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestTicToc::notReadyDoesNothing()
{
    TestApp t;
    start(t);
    t.app.errors().setAppReady(false);
    t.app.errors().setErrorContext(QStringLiteral("Erase"));
    t.clipboard.put(QStringLiteral("changed"));
    changeByAnotherProgram(t, "other");
    const QString status = t.app.feedback().status();
    const QString title = t.app.feedback().title();
    const int reads = t.clipboard.reads;
    const int runs = t.desk.eventRuns;
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), status);
    QCOMPARE(t.app.feedback().title(), title);
    QCOMPARE(t.clipboard.reads, reads);
    QCOMPARE(t.desk.eventRuns, runs);
    QCOMPARE(t.app.list().count(), 3);
    QCOMPARE(t.app.errors().errorContext(), QStringLiteral("Erase"));
}

void TestTicToc::removedListFileIsReportedAndRetried()
{
    TestApp t;
    start(t);
    t.app.grace().setGraceMs(100);
    QVERIFY(QFile::remove(listFile(t)));
    t.app.tictoc().TicToc_Timer();
    // Gone for a moment is not yet missing: the report waits for the grace.
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(t.app.tictoc().lookingAgain());
    QTRY_COMPARE_WITH_TIMEOUT(t.desk.messages.size(), 1, 10000);
    QCOMPARE(t.desk.messages.first().text, QStringLiteral("Error 53  \n\"File not found\"\n   context = TicToc_Timer"));
    QCOMPARE(t.desk.messages.first().buttons, MessageButtons::OkCancel);
    QVERIFY(!t.desk.ended);
    QVERIFY(t.app.errors().appReady());
    QVERIFY(!t.app.tictoc().lookingAgain());

    // Known missing since: the next tick reports at once and tries again.
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.desk.messages.size(), 2);

    changeByAnotherProgram(t, "back again");
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.desk.messages.size(), 2);
    QCOMPARE(t.app.list().count(), 1);
    QCOMPARE(t.app.list().item(0), QStringLiteral("back again"));

    // Back once, the grace holds again for the next time it goes.
    QVERIFY(QFile::remove(listFile(t)));
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.desk.messages.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(t.desk.messages.size(), 3, 10000);
}

void TestTicToc::changeThatKeepsTheTimeIsReloaded_data()
{
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<bool>("newFile");
    // The same size and the modification time put back: only the change time tells.
    QTest::newRow("rewritten in place, same size") << QByteArray("one\r\ntwo\r\nTHREE") << false;
    QTest::newRow("appended") << QByteArray("one\r\ntwo\r\nthree\r\nfour") << false;
    // A copy tool that keeps the time renames a new file in: another inode.
    QTest::newRow("another file renamed over it, same size") << QByteArray("one\r\ntwo\r\nthree") << true;
}

void TestTicToc::changeThatKeepsTheTimeIsReloaded()
{
    QFETCH(QByteArray, changed);
    QFETCH(bool, newFile);
    TestApp t;
    start(t);
    const QByteArray path = QFile::encodeName(listFile(t));
    struct stat before {};
    QCOMPARE(::stat(path.constData(), &before), 0);

    if (newFile) {
        const QString other = t.progFile(QStringLiteral("other.txt"));
        writeBytes(other, changed);
        QVERIFY(::rename(QFile::encodeName(other).constData(), path.constData()) == 0);
    } else {
        QFile f(listFile(t));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QCOMPARE(f.write(changed), qint64(changed.size()));
        f.close();
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    QCOMPARE(t.files.modificationTime(listFile(t)), t.app.list().listFileTime());

    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("refreshed"));
    QCOMPARE(t.app.list().loadedIdentity(), FileIdentity::of(listFile(t)));
    const QList<QByteArrayView> lines = ListFile::splitLines(changed);
    QCOMPARE(t.app.list().count(), int(lines.size()));
    QCOMPARE(t.app.list().item(2).toUtf8(), lines.at(2).toByteArray());
    QVERIFY(t.desk.messages.isEmpty());
}

void TestTicToc::missingForAMoment_data()
{
    QTest::addColumn<int>("goneMs");
    QTest::newRow("1 ms") << 1;
    QTest::newRow("100 ms") << 100;
    QTest::newRow("1.5 s") << 1500;
}

void TestTicToc::missingForAMoment()
{
    // A sync engine removes the list file and renames its new copy in.
    QFETCH(int, goneMs);
    TestApp t;
    start(t);
    const QString incoming = t.progFile(QStringLiteral(".incoming"));
    writeBytes(incoming, "one\r\ntwo\r\nthree\r\nfrom the other machine");
    QVERIFY(QFile::remove(listFile(t)));
    t.app.feedback().setStatus(QStringLiteral("list updated"));
    QTimer::singleShot(goneMs, [&] { QVERIFY(QFile::rename(incoming, listFile(t))); });
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("list updated"));
    QTRY_COMPARE_WITH_TIMEOUT(t.app.list().count(), 4, 10000);
    QCOMPARE(t.app.list().item(3), QStringLiteral("from the other machine"));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("refreshed"));
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(!t.app.tictoc().lookingAgain());
}

void TestTicToc::missingForGoodAfterTheGrace()
{
    // The grace as the program has it: about two seconds.
    TestApp t;
    start(t);
    QCOMPARE(t.app.grace().graceMs(), ListFileGrace::defaultGraceMs);
    QVERIFY(QFile::remove(listFile(t)));
    t.app.tictoc().TicToc_Timer();
    QVERIFY(t.desk.messages.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(t.desk.messages.size(), 1, 15000);
    QCOMPARE(t.desk.messages.first().text, QStringLiteral("Error 53  \n\"File not found\"\n   context = TicToc_Timer"));
    QCOMPARE(t.app.list().count(), 3);
}

void TestTicToc::loadThatFindsTheFileGoneWaits()
{
    // The tick sees a new file; it is gone again when the load reads it.
    VanishingApp v;
    writeBytes(v.list, "one\r\ntwo");
    v.files.vanish = v.list;
    v.files.aside = v.app.folders().appDir() + QStringLiteral(".aside");
    v.app.tictoc().TicToc_Timer();
    QVERIFY(!v.desk.ended);
    QVERIFY(v.desk.messages.isEmpty());
    QCOMPARE(v.app.list().count(), 3);
    QVERIFY(v.app.tictoc().lookingAgain());

    QVERIFY(QFile::rename(v.files.aside, v.list));
    QTRY_COMPARE_WITH_TIMEOUT(v.app.list().count(), 2, 10000);
    QCOMPARE(v.app.feedback().status(), QStringLiteral("refreshed"));
    QVERIFY(v.desk.messages.isEmpty());
}

void TestTicToc::editWaitsForTheListFile()
{
    // A paste while the engine replaces the list file lands in the new file;
    // without the wait it would make a file of its own that the engine's
    // rename then throws away.
    TestApp t;
    start(t);
    const QString incoming = t.progFile(QStringLiteral(".incoming"));
    writeBytes(incoming, "one\r\ntwo\r\nthree\r\nfour");
    t.app.tictoc().TicToc_Timer();
    QVERIFY(QFile::remove(listFile(t)));
    t.clipboard.put(QStringLiteral("pasted"));
    std::thread engine([&] {
        QThread::msleep(100);
        // As the engine does: over whatever is there by then.
        ::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(listFile(t)).constData());
    });
    t.app.runner().run(CommandCall{Command::Paste});
    engine.join();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\ntwo\r\nthree\r\nfour\r\npasted"));
    QCOMPARE(t.app.list().count(), 5);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestTicToc::reloadAfterAPasteWaitsForTheListFile()
{
    // The engine moves the list file away just after the paste's append, as
    // the reload looks at it: the reload waits for the name instead of
    // ending the program with "File not found".
    VanishingApp v;
    v.files.aside = v.app.folders().appDir() + QStringLiteral(".aside");
    FaultHook engine([&](FaultHook::Point p, const QString &) {
        if (p == FaultHook::Point::AppendSync)
            v.files.vanish = v.list;
        if (p == FaultHook::Point::NameGone && QFile::exists(v.files.aside))
            QFile::rename(v.files.aside, v.list);
    });
    v.clipboard.put(QStringLiteral("pasted"));
    v.app.runner().run(CommandCall{Command::Paste});
    QVERIFY(!v.desk.ended);
    QVERIFY(v.desk.messages.isEmpty());
    QCOMPARE(readBytes(v.list), QByteArray("one\r\ntwo\r\nthree\r\npasted"));
    QCOMPARE(v.app.list().count(), 4);
    QCOMPARE(v.app.list().item(3), QStringLiteral("pasted"));
}

void TestTicToc::aTickLeftByAnExceptionDoesNotStopTheNext()
{
    TestApp t;
    start(t);
    // The list file turns into a folder: the reload fails, and a failure
    // inside the list store ends the program, leaving the tick by an exception.
    QVERIFY(QFile::remove(listFile(t)));
    QVERIFY(QDir().mkpath(listFile(t)));
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.tictoc().TicToc_Timer());
    QCOMPARE(t.desk.messages.size(), 1);

    // Had the tick stayed marked as running, every later tick would do nothing.
    QVERIFY(QDir().rmdir(listFile(t)));
    changeByAnotherProgram(t, "back again");
    t.app.errors().setAppReady(true);
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.list().count(), 1);
    QCOMPARE(t.app.list().item(0), QStringLiteral("back again"));
}

QTEST_GUILESS_MAIN(TestTicToc)
#include "tst_tictoc.moc"
