#include "linuxshell.h"
#include "standins.h"
#include "testrerun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// True when this process has no child left, finished or not: nothing the
// shell started is waited for or left behind as a zombie.
bool noChildren()
{
    // With -1 waitpid looks at any child, and WNOHANG keeps it from blocking. It returns 0 while a
    // child still runs and the process id of one that has finished, so only -1 with ECHILD means
    // there is none. A finished child is reaped by the call, so asking twice can give two
    // different answers.
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}
} // namespace

class TestShellProcesses : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failureCodes_data();
    void failureCodes();
    void defaultHandler_data();
    void defaultHandler();
    void programWithArgumentsInItsFolder();
    void programByNameOnPath();
    void programByNameInTheWorkingFolder();
    void shellTextReachesTheProgramLiterally();
    void neverWaitsForTheProgram();
    void elevatedStartGoesThroughPkexec();
    void elevatedStartWithoutAFolder();
    void missingHelpersMeanNoHandler();
    void refusedWithoutPermission();

private:
    // Valid only between init() and cleanup(), as m_dir is null outside them.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Held by pointer so that init() can build new ones for each row and cleanup() can end them in
    // a fixed order.
    std::unique_ptr<StandIns> m_standIns;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared by all the tests, so a call must not depend on what an earlier one left in it.
    LinuxShell m_shell;
};

// Qt Test calls this before every test function and every data row. It lays out one target of each
// kind: a document, two files that cannot be run, an empty folder and a working program with a
// blank in its path.
void TestShellProcesses::init()
{
    m_standIns = std::make_unique<StandIns>();
    m_dir = std::make_unique<QTemporaryDir>();
    QDir dir(m_dir->path());
    QVERIFY(dir.mkpath(QStringLiteral("my folder")));
    QVERIFY(dir.mkpath(QStringLiteral("plain")));
    StandIns::writeScript(path(QStringLiteral("notes.txt")), QStringLiteral("just text\n"));
    // Leaves the owner read and write and nothing else. Without an execute bit the file counts as
    // a document, which the rows for xdg-open and for code 5 rely on.
    QVERIFY(QFile::setPermissions(path(QStringLiteral("notes.txt")), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Has neither a "#!" line nor a valid program header, so the system refuses to run it with
    // ENOEXEC. The table expects 31 for that.
    StandIns::writeScript(path(QStringLiteral("garbage")), QStringLiteral("\x7f" "not a program\n"));
    // For a script whose interpreter does not exist the system reports ENOENT, as for a missing
    // file. That is why the table expects 2 although the script is there.
    StandIns::writeScript(path(QStringLiteral("nointerp")), QStringLiteral("#!/nonexistent/interpreter\n"));
    m_standIns->addRecorderAt(path(QStringLiteral("my folder/tool")), QStringLiteral("tool"));
}

// Called after each row, also after one that failed.
void TestShellProcesses::cleanup()
{
    m_dir.reset();
    m_standIns.reset();
}

// "%D" stands for the temporary folder of the row. 2 is expected where something is not found, 5
// where the target is refused, and 31 where the verb, the address or the file format does not fit.
void TestShellProcesses::failureCodes_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<int>("code");
    QTest::newRow("empty file") << "open" << "" << "" << 2;
    // Two quote characters with nothing between them count as no name at all.
    QTest::newRow("empty quoted file") << "open" << "\"\"" << "" << 2;
    QTest::newRow("missing program path") << "open" << "%D/gone/prog" << "" << 2;
    QTest::newRow("missing program name") << "open" << "no-such-program-anywhere" << "" << 2;
    // Without a scheme such as "https:" the text is taken for a program name, and no such program
    // exists.
    QTest::newRow("bare host name is no address") << "open" << "www.example.org" << "" << 2;
    QTest::newRow("missing working folder") << "open" << "%D/my folder/tool" << "%D/gone" << 2;
    // The program is good in this row and in the one before, so the working folder alone decides.
    // One that exists but is a file counts as not found.
    QTest::newRow("working folder that is a file") << "open" << "%D/my folder/tool" << "%D/notes.txt" << 2;
    QTest::newRow("program with a missing interpreter") << "open" << "%D/nointerp" << "" << 2;
    QTest::newRow("not a program format") << "open" << "%D/garbage" << "" << 31;
    QTest::newRow("unknown verb") << "print" << "%D/notes.txt" << "" << 31;
    QTest::newRow("elevated document") << "runas" << "%D/notes.txt" << "" << 5;
    QTest::newRow("elevated folder") << "runas" << "%D/plain" << "" << 5;
    QTest::newRow("explore a program") << "explore" << "%D/my folder/tool" << "" << 2;
    QTest::newRow("explore an address") << "explore" << "https://example.org" << "" << 31;
    QTest::newRow("elevated address") << "runas" << "https://example.org" << "" << 31;
    // The missing file is noticed first: the answer is 2, and the test checks that pkexec was
    // never called.
    QTest::newRow("elevated missing program") << "runas" << "%D/gone" << "%D/plain" << 2;
}

void TestShellProcesses::failureCodes()
{
    QFETCH(QString, verb);
    QFETCH(QString, file);
    QFETCH(QString, directory);
    QFETCH(int, code);
    const QString d = m_dir->path();
    QCOMPARE(m_shell.shellExecute({verb, file.replace("%D", d), QString(), directory.replace("%D", d), 1}), code);
    // A failed call must leave nothing behind: no helper was asked and no child remains, also in
    // the rows where the file exists but cannot be run.
    QVERIFY(!m_standIns->called(QStringLiteral("xdg-open")));
    QVERIFY(!m_standIns->called(QStringLiteral("pkexec")));
    QVERIFY(noChildren());
}

void TestShellProcesses::defaultHandler_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("handed");
    // "?" and "&" must arrive untouched. The parameters are a single blank here, which must not
    // turn into an argument.
    QTest::newRow("web address") << "open" << "https://example.org/a?b=c&d" << " " << "" << "https://example.org/a?b=c&d";
    QTest::newRow("mail address") << "open" << "mailto:jo.doe@example.com" << "" << "" << "mailto:jo.doe@example.com";
    QTest::newRow("document") << "open" << "%D/notes.txt" << " " << "" << "%D/notes.txt";
    // The name is looked up in the working folder and handed over as a full path: "notes.txt" in
    // "%D" becomes "%D/notes.txt".
    QTest::newRow("document named in its folder") << "open" << "notes.txt" << "" << "%D" << "%D/notes.txt";
    QTest::newRow("folder explored") << "explore" << "%D/plain" << "" << "" << "%D/plain";
    // The quotes around the path are removed, and the blank inside it does not split it.
    QTest::newRow("quoted folder explored") << "explore" << "\"%D/my folder\"" << "" << "" << "%D/my folder";
    QTest::newRow("folder opened") << "open" << "%D/plain" << " " << "" << "%D/plain";
}

void TestShellProcesses::defaultHandler()
{
    QFETCH(QString, verb);
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, directory);
    QFETCH(QString, handed);
    const QString d = m_dir->path();
    const int result =
        m_shell.shellExecute({verb, file.replace("%D", d), parameters, directory.replace("%D", d), 1});
    QVERIFY(result > 32);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("xdg-open")));
    // Entry 0 is the folder the helper ran in, which the rows leave open, so mid(1) skips it. A
    // list of one shows that nothing was handed over beside the target.
    QCOMPARE(m_standIns->record(QStringLiteral("xdg-open")).mid(1), QStringList{handed.replace("%D", d)});
    QVERIFY(!m_standIns->called(QStringLiteral("tool")));
    QVERIFY(noChildren());
}

// The file comes in quotes and its path has a blank. Both kinds of quotes group words, and the two
// blanks before 'x y' must not produce an empty argument.
void TestShellProcesses::programWithArgumentsInItsFolder()
{
    const int result = m_shell.shellExecute({QStringLiteral("open"), QStringLiteral("\"%1\"").arg(path("my folder/tool")),
                                            QStringLiteral("-v \"two words\"  'x y' last"), path("plain"), 1});
    QVERIFY(result > 32);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("tool")));
    QCOMPARE(m_standIns->record(QStringLiteral("tool")),
             (QStringList{path("plain"), "-v", "two words", "x y", "last"}));
    QVERIFY(noChildren());
}

// With no folder given, the program runs in the test's own working folder, as the first entry of
// the record shows. The blank after "a" adds no argument.
void TestShellProcesses::programByNameOnPath()
{
    m_standIns->addRecorder(QStringLiteral("pathtool"));
    QVERIFY(m_shell.shellExecute({QStringLiteral("open"), QStringLiteral("pathtool"), QStringLiteral("a "), QString(), 1}) > 32);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("pathtool")));
    QCOMPARE(m_standIns->record(QStringLiteral("pathtool")), (QStringList{QDir::currentPath(), "a"}));
}

// The bare name is found because the working folder holds the program; nothing here adds it to
// PATH.
void TestShellProcesses::programByNameInTheWorkingFolder()
{
    const QString folder = path("my folder");
    QVERIFY(m_shell.shellExecute({QStringLiteral("open"), QStringLiteral("tool"), QStringLiteral("z"), folder, 1}) > 32);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("tool")));
    QCOMPARE(m_standIns->record(QStringLiteral("tool")), (QStringList{folder, "z"}));
}

// Splitting on blanks is all that may happen to the text: "$(touch sub1)" becomes the two
// arguments "$(touch" and "sub1)", and "$HOME" is not expanded.
void TestShellProcesses::shellTextReachesTheProgramLiterally()
{
    const QString folder = path("plain");
    const QString parameters = QStringLiteral("$(touch sub1) `touch sub2` ; touch sep | touch pipe && touch and "
                                              "> redirected * $HOME");
    QVERIFY(m_shell.shellExecute({QStringLiteral("open"), path("my folder/tool"), parameters, folder, 1}) > 32);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("tool")));
    QCOMPARE(m_standIns->record(QStringLiteral("tool")),
             (QStringList{folder, "$(touch", "sub1)", "`touch", "sub2`", ";", "touch", "sep", "|", "touch", "pipe",
                          "&&", "touch", "and", ">", "redirected", "*", "$HOME"}));
    // A shell reading the text would have created files such as "sep" or "redirected" in the
    // working folder, so it has to be empty still.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("sub1"))));
}

void TestShellProcesses::neverWaitsForTheProgram()
{
    // The program runs until the test lets it end: the call must have come
    // back while it still runs.
    const QString go = path("go");
    const QString done = path("done");
    const QString waiter = path("waiter");
    // arg() with two values fills both places in one pass, so a percent sign in the first path is
    // not taken for a marker.
    StandIns::writeScript(waiter, QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.02; done\n: > '%2'\n")
                                      .arg(go, done));
    // If the call waited for the program it would never return, because the file that ends the
    // loop is written only further down.
    QVERIFY(m_shell.shellExecute({QStringLiteral("open"), waiter, QString(), QString(), 1}) > 32);
    QVERIFY(!QFileInfo::exists(done));
    // The program is still running here. As a direct child it would make waitpid return 0, so this
    // shows that it does not belong to the test process.
    QVERIFY(noChildren());
    StandIns::writeScript(go, QString());
    QTRY_VERIFY(QFileInfo::exists(done));
    QVERIFY(noChildren());
}

void TestShellProcesses::elevatedStartGoesThroughPkexec()
{
    // pkexec is told to keep the working folder it is started in.
    const QString folder = path("my folder");
    // The bare name must reach pkexec as a full path, while "$(x)" stays a plain argument.
    QVERIFY(m_shell.shellExecute({QStringLiteral("runas"), QStringLiteral("tool"), QStringLiteral("-v 'a b' $(x)"),
                                  folder, 1}) > 32);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("pkexec")));
    QCOMPARE(m_standIns->record(QStringLiteral("pkexec")),
             (QStringList{folder, "--keep-cwd", folder + "/tool", "-v", "a b", "$(x)"}));
    QVERIFY(!m_standIns->called(QStringLiteral("tool")));
    QVERIFY(noChildren());
}

// The option to keep the folder is passed even when none was given; pkexec then starts in the
// test's own.
void TestShellProcesses::elevatedStartWithoutAFolder()
{
    QVERIFY(m_shell.shellExecute({QStringLiteral("runas"), path("my folder/tool"), QStringLiteral("x"), QString(), 1}) > 32);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("pkexec")));
    QCOMPARE(m_standIns->record(QStringLiteral("pkexec")),
             (QStringList{QDir::currentPath(), "--keep-cwd", path("my folder/tool"), "x"}));
}

void TestShellProcesses::missingHelpersMeanNoHandler()
{
    // Only the test's own folder on PATH: no xdg-open, no pkexec.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", m_dir->path().toLocal8Bit());
    const int address = m_shell.shellExecute({QStringLiteral("open"), QStringLiteral("https://example.org"), {}, {}, 1});
    const int folder = m_shell.shellExecute({QStringLiteral("explore"), path("plain"), {}, {}, 1});
    const int elevated = m_shell.shellExecute({QStringLiteral("runas"), path("my folder/tool"), {}, path("plain"), 1});
    // A full path needs no lookup on PATH, so this is the one call of the four that succeeds.
    const int program = m_shell.shellExecute({QStringLiteral("open"), path("my folder/tool"), {}, {}, 1});
    // Put back before the checks, because a failing QCOMPARE returns at once and would leave the
    // changed PATH to whatever runs next.
    qputenv("PATH", oldPath);
    QCOMPARE(address, 31);
    QCOMPARE(folder, 31);
    QCOMPARE(elevated, 31);
    QVERIFY(program > 32);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("tool")));
}

void TestShellProcesses::refusedWithoutPermission()
{
    // Permission bits do not hold root back, so the refusals below can only be seen as an ordinary
    // user.
    GLEANBOX_AS_ORDINARY_USER();
    const QString locked = path("locked");
    QVERIFY(QDir().mkpath(locked));
    // Without the execute bit a folder cannot be entered. It does exist, so the answer is 5 and
    // not 2.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    QCOMPARE(m_shell.shellExecute({QStringLiteral("open"), path("my folder/tool"), {}, locked, 1}), 5);
    // The document is there but cannot be read. The call is refused, and the last check shows that
    // xdg-open was not asked.
    QVERIFY(QFile::setPermissions(path("notes.txt"), QFileDevice::WriteOwner));
    QCOMPARE(m_shell.shellExecute({QStringLiteral("open"), path("notes.txt"), {}, {}, 1}), 5);
    // Gives the owner full rights again before cleanup() deletes the folder around it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!m_standIns->called(QStringLiteral("xdg-open")));
}

// Needs no display. The event loop of the core application runs while QTRY_VERIFY waits.
QTEST_GUILESS_MAIN(TestShellProcesses)
#include "tst_shellprocesses.moc"
