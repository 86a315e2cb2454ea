/*
 * Tests LinuxShell in two ways. Three of the tests use a subclass that replaces the handler, the
 * process start and the PATH lookup with records and switches, so shellExecute() makes its own
 * decisions on real files while nothing is launched. For each data row they build a fresh folder
 * and shell, put the folder's path in for "@", make one call and compare the code and the records.
 * The fourth runs a plain LinuxShell with small scripts on PATH; it changes the environment of the
 * whole process and puts it back before it checks anything.
 */
#include "linuxshell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <memory>
#include <optional>

namespace {

// The Linux shell with the desktop and the process table replaced by records.
class RecordingShell : public LinuxShell
{
public:
    // One start with the values just as startDetached() received them, so a test sees what the
    // shell made of the file, the parameters and the folder.
    struct Start
    {
        QString program;
        QStringList arguments;
        QString directory;
    };

    QStringList targets;
    QList<Start> starts;
    // Maps a program name to its full path. A row makes a program missing by leaving its name out.
    QHash<QString, QString> onPath;
    // The two switches choose only the answer. The call is recorded either way, before the switch
    // is read.
    bool handlerAvailable = true;
    bool startSucceeds = true;

protected:
    // Answers with a shell code, unlike startDetached() below. The target is kept as text, so a
    // row can compare it with the address or path it gave.
    int openWithHandler(const QString &target) override
    {
        targets.append(target);
        return handlerAvailable ? started : noAssociation;
    }
    // The result is 0 or an errno value, not a shell code. EACCES has to come out of
    // shellExecute() as 5, see the row "the program does not start".
    int startDetached(const QString &program, const QStringList &arguments, const QString &directory) override
    {
        starts.append({program, arguments, directory});
        return startSucceeds ? 0 : EACCES;
    }
    // A name that is not in the map gives an empty string, so the PATH of the machine has no say
    // in the result.
    QString findProgram(const QString &name) override { return onPath.value(name); }
};

// A folder "dir", a program "tool" and a document "notes.txt".
struct Place
{
    // The folder already exists here, because members are initialised before the constructor body
    // runs. Only "tool" gets a "#!" line and the execute bit, which set the program apart from the
    // document.
    Place()
    {
        QDir(root.path()).mkdir(QStringLiteral("dir"));
        QFile tool(path(QStringLiteral("tool")));
        if (!tool.open(QIODevice::WriteOnly))
            qFatal("cannot write the program");
        tool.write("#!/bin/sh\n");
        tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        QFile notes(path(QStringLiteral("notes.txt")));
        // Opening for writing is enough to create the file. It stays empty and is closed when the
        // constructor ends.
        if (!notes.open(QIODevice::WriteOnly))
            qFatal("cannot write the document");
    }
    QString path(const QString &name) const { return root.filePath(name); }

    // Deletes the folder and its content when the Place goes, so the Place has to outlive the
    // shell call.
    QTemporaryDir root;
};

} // namespace

// Qt Test runs the private slots as tests and takes the rows from the slot with the same name and
// "_data" at its end. Each row has its own shell, so no record carries over to the next.
class TestLinuxShell : public QObject
{
    Q_OBJECT

private slots:
    void opensThroughTheDesktop_data();
    void opensThroughTheDesktop();
    void startsPrograms_data();
    void startsPrograms();
    void failureCodes_data();
    void failureCodes();
    void editTextFileAnswersLater_data();
    void editTextFileAnswersLater();
};

// An empty verb and "OPEN" must act like "open". Addresses, a document and a folder all go to the
// handler, a local one as a plain path and not as a file: URL.
void TestLinuxShell::opensThroughTheDesktop_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("target"); // "@" stands for the place's folder
    QTest::newRow("web address") << "open" << "https://example.org/a?b=c" << "https://example.org/a?b=c";
    QTest::newRow("mail address") << "open" << "mailto:someone@example.org" << "mailto:someone@example.org";
    QTest::newRow("empty verb opens") << "" << "https://example.org" << "https://example.org";
    QTest::newRow("verb in capitals") << "OPEN" << "https://example.org" << "https://example.org";
    QTest::newRow("document") << "open" << "@/notes.txt" << "@/notes.txt";
    QTest::newRow("folder") << "open" << "@/dir" << "@/dir";
    QTest::newRow("explore a folder") << "explore" << "@/dir" << "@/dir";
}

// Every row passes "-x" as parameters, yet the recorded target must be the file alone and no
// program may start.
void TestLinuxShell::opensThroughTheDesktop()
{
    QFETCH(QString, verb);
    QFETCH(QString, file);
    QFETCH(QString, target);
    Place place;
    RecordingShell shell;
    const QString root = place.root.path();
    // replace() changes the fetched copy and returns it: with the root /tmp/t, "@/dir" goes in as
    // "/tmp/t/dir".
    const int result = shell.shellExecute({verb, file.replace(QLatin1Char('@'), root), QStringLiteral("-x"),
                                           QString(), Shell::showNormal});
    QVERIFY(Shell::succeeded(result));
    // Comparing whole lists also proves that the handler was called exactly once.
    QCOMPARE(shell.targets, QStringList{target.replace(QLatin1Char('@'), root)});
    QVERIFY(shell.starts.isEmpty());
}

// The program column holds the path expected in the recorded start, whatever form the file was
// given in.
void TestLinuxShell::startsPrograms_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // Quotes hold a word together and are dropped: -v 'a b' becomes the two arguments "-v" and "a
    // b".
    QTest::newRow("a program path") << "open" << "@/tool" << "-v 'a b'" << "" << "@/tool" << QStringList{"-v", "a b"};
    QTest::newRow("its working folder") << "open" << "@/tool" << "" << "@/dir" << "@/tool" << QStringList();
    // The file is taken from the working folder, not from the test's own: "../tool" seen from
    // "@/dir" must arrive as "@/tool", with the ".." resolved.
    QTest::newRow("relative to the working folder") << "open" << "../tool" << "x" << "@/dir" << "@/tool"
                                                    << QStringList{"x"};
    QTest::newRow("a name on PATH") << "open" << "editor" << "--new file" << "" << "/opt/bin/editor"
                                    << QStringList{"--new", "file"};
    // The program started is pkexec itself. Its own option has to stand before the program path,
    // and the split parameters follow the path.
    QTest::newRow("elevated through pkexec") << "runas" << "@/tool" << "-v" << "@/dir" << "/usr/bin/pkexec"
                                             << QStringList{"--keep-cwd", "@/tool", "-v"};
}

void TestLinuxShell::startsPrograms()
{
    QFETCH(QString, verb);
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, directory);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    Place place;
    const QString root = place.root.path();
    RecordingShell shell;
    shell.onPath.insert(QStringLiteral("editor"), QStringLiteral("/opt/bin/editor"));
    shell.onPath.insert(QStringLiteral("pkexec"), QStringLiteral("/usr/bin/pkexec"));
    // Replaced in a step of its own, because the same value is compared with the recorded folder
    // after the call. An empty folder must stay empty.
    directory.replace(QLatin1Char('@'), root);
    const int result = shell.shellExecute(
        {verb, file.replace(QLatin1Char('@'), root), parameters, directory, Shell::showNormal});
    QVERIFY(Shell::succeeded(result));
    // Also guards the first() calls below, which need a list that is not empty.
    QCOMPARE(shell.starts.size(), 1);
    QCOMPARE(shell.starts.first().program, program.replace(QLatin1Char('@'), root));
    // Needed for the pkexec row, where the program path "@/tool" is one of the arguments.
    for (QString &a : arguments)
        a.replace(QLatin1Char('@'), root);
    QCOMPARE(shell.starts.first().arguments, arguments);
    QCOMPARE(shell.starts.first().directory, directory);
    QVERIFY(shell.targets.isEmpty());
}

// Each flag set to false takes away one helper. In a row with all three true, the request itself
// is the reason for the failure.
void TestLinuxShell::failureCodes_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("handler");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("pkexec");
    QTest::addColumn<int>("code");
    QTest::newRow("no file") << "open" << "" << "" << true << true << true << 2;
    QTest::newRow("missing path") << "open" << "@/missing.txt" << "" << true << true << true << 2;
    QTest::newRow("name not on PATH") << "open" << "nosuchprogram" << "" << true << true << true << 2;
    QTest::newRow("missing working folder") << "open" << "@/tool" << "@/nowhere" << true << true << true << 2;
    // The document exists, but explore wants a folder and answers as if nothing had been found.
    QTest::newRow("explore a document") << "explore" << "@/notes.txt" << "" << true << true << true << 2;
    QTest::newRow("explore an address") << "explore" << "https://example.org" << "" << true << true << true << 31;
    QTest::newRow("unknown verb") << "print" << "@/notes.txt" << "" << true << true << true << 31;
    QTest::newRow("no handler for the document") << "open" << "@/notes.txt" << "" << false << true << true << 31;
    QTest::newRow("no handler for the address") << "open" << "https://example.org" << "" << false << true << true
                                                << 31;
    QTest::newRow("the program does not start") << "open" << "@/tool" << "" << true << false << true << 5;
    QTest::newRow("elevated without pkexec") << "runas" << "@/tool" << "" << true << true << false << 31;
    // pkexec can be found in this row, so the 5 is due to the document and not to a missing
    // helper.
    QTest::newRow("elevated document") << "runas" << "@/notes.txt" << "" << true << true << true << 5;
}

void TestLinuxShell::failureCodes()
{
    QFETCH(QString, verb);
    QFETCH(QString, file);
    QFETCH(QString, directory);
    QFETCH(bool, handler);
    QFETCH(bool, starts);
    QFETCH(bool, pkexec);
    QFETCH(int, code);
    Place place;
    const QString root = place.root.path();
    RecordingShell shell;
    shell.handlerAvailable = handler;
    shell.startSucceeds = starts;
    if (pkexec)
        shell.onPath.insert(QStringLiteral("pkexec"), QStringLiteral("/usr/bin/pkexec"));
    const int result = shell.shellExecute({verb, file.replace(QLatin1Char('@'), root), QString(),
                                           directory.replace(QLatin1Char('@'), root), Shell::showNormal});
    QCOMPARE(result, code);
    // Ties the numbers in the table to succeeded(), so no row can expect a code that callers would
    // take for success.
    QVERIFY(!Shell::succeeded(result));
}

// The codes column lists failures only, as a call that succeeds reports nothing. Exits 1 and 0
// give one code, exits 4 and 4 give two. For the missing file the handlers would answer 0, yet
// both calls must fail.
void TestLinuxShell::editTextFileAnswersLater_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("firstExit");
    QTest::addColumn<int>("secondExit");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("both handlers open it") << "notes.txt" << 0 << 0 << QList<int>();
    QTest::newRow("only the second handler opens it") << "notes.txt" << 1 << 0 << QList<int>{Shell::noAssociation};
    QTest::newRow("no handler opens it") << "notes.txt" << 4 << 4
                                         << QList<int>{Shell::noAssociation, Shell::noAssociation};
    QTest::newRow("no such file") << "missing.txt" << 0 << 0
                                  << QList<int>{Shell::fileNotFound, Shell::fileNotFound};
}

void TestLinuxShell::editTextFileAnswersLater()
{
    QFETCH(QString, file);
    QFETCH(int, firstExit);
    QFETCH(int, secondExit);
    QFETCH(QList<int>, codes);
    Place place;
    // Two folders, each holding the only program on PATH: a desktop handler
    // that records the file it was given and answers with its exit status.
    QTemporaryDir firstBin;
    QTemporaryDir secondBin;
    const auto writeHandler = [](const QTemporaryDir &bin, int exitCode) {
        QFile handler(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(handler.open(QIODevice::WriteOnly));
        handler.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.log\"\nexit " + QByteArray::number(exitCode) + "\n");
        // Closed before it is run, because Linux refuses to execute a file that is still open for
        // writing.
        handler.close();
        handler.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    writeHandler(firstBin, firstExit);
    writeHandler(secondBin, secondExit);

    // The optional keeps a variable that was not set apart from one set to an empty value, so each
    // can be restored as it was.
    QList<std::pair<const char *, std::optional<QByteArray>>> saved;
    for (const char *name : {"PATH", "VISUAL", "EDITOR"})
        saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    // Cleared so that the xdg-open scripts alone decide the result, whatever editor the tester's
    // environment names.
    qunsetenv("VISUAL");
    qunsetenv("EDITOR");
    LinuxShell shell;
    QList<int> failed;
    // The callback goes when its call's work has ended, answer or not.
    QList<std::weak_ptr<int>> working;
    // The callback owns a copy of the token, and the list holds a weak reference. The local token
    // goes when edit() returns, so the weak one expires once the last copy of the callback is
    // destroyed.
    const auto edit = [&] {
        const auto token = std::make_shared<int>();
        working.append(token);
        shell.editTextFile(place.path(file), [&failed, token](int code) { failed.append(code); });
    };
    // Each call looks for the programs on the PATH of its own moment.
    qputenv("PATH", QFile::encodeName(firstBin.path()));
    edit();
    qputenv("PATH", QFile::encodeName(secondBin.path()));
    edit();
    // Restored before the first check, since a failing QVERIFY leaves the function at once. A
    // lookup made only after this point would find neither script folder and miss the expected
    // codes.
    for (const auto &[name, value] : saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Neither call waited for an answer.
    QVERIFY(failed.isEmpty());
    // QTRY_VERIFY processes events while it waits, so answers can still arrive. Waiting for the
    // tokens and not for a number of codes also covers calls that succeed and never report.
    for (const std::weak_ptr<int> &call : std::as_const(working))
        QTRY_VERIFY(call.expired());
    // Both callbacks are gone by now, so nothing can add to the list any more.
    QCOMPARE(failed, codes);
}

// Creates main() with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestLinuxShell)
#include "tst_linuxshell.moc"
