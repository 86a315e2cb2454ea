/*
 * Runs EditorLauncher with an environment whose PATH is one temporary directory of shell scripts.
 * Each script adds its arguments to a log of its own name, and calls() reads the logs back to show
 * what was started and how. init() builds a new tree for every test and data row, and cleanup()
 * deletes it. openAndWait() turns the launcher's two callbacks into one number. The answer can
 * come before a started editor has written its log, so such logs are polled.
 */
#include "editorlauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// A fake PATH of small scripts that record how they were called.
class TestEditorLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void waysTried_data();
    void waysTried();
    void aMissingFileOpensNothing();
    void theFileIsOneArgumentWithNoShell();
    void theHandlerIsAwaitedWithoutBlocking();
    void nothingIsLeftBehind();

private:
    // A program on the fake PATH that records its arguments and ends with `exitCode`.
    void addProgram(const QString &name, int exitCode = 0, const QByteArray &before = QByteArray());
    // How `name` was called: one list of arguments a call.
    QList<QStringList> calls(const QString &name) const;
    // A null string leaves the variable unset, while an empty one sets it to an empty value.
    QProcessEnvironment environment(const QString &visual = QString(), const QString &editor = QString()) const;
    // Opens the file and waits for the answer: 0 opened, else the code; -2
    // when an answer came before the event loop ran, -3 when none came.
    int openAndWait(EditorLauncher &launcher, const QString &path);

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_bin;
    QString m_logs;
    QString m_file;
};

void TestEditorLauncher::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QDir root(m_root->path());
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("logs"));
    m_bin = root.filePath(QStringLiteral("bin"));
    m_logs = root.filePath(QStringLiteral("logs"));
    m_file = root.filePath(QStringLiteral("Gleanbox1.txt"));
    QFile file(m_file);
    // Opening for writing creates the file. It has to exist, since a missing one is answered with
    // fileNotFound before any program is started.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestEditorLauncher::cleanup()
{
    m_root.reset();
}

// `before` is shell text that runs after the call is logged and before the exit, so a script that
// hangs or dies there still leaves its record. PATH holds nothing but the fake programs, so such
// text needs shell built-ins or full paths such as /bin/sleep. Adding a name again replaces the
// script but keeps its log.
void TestEditorLauncher::addProgram(const QString &name, int exitCode, const QByteArray &before)
{
    QFile script(m_bin + QLatin1Char('/') + name);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each call adds one line with every argument in brackets: -e and "a b" become [-e][a b].
    script.write("#!/bin/sh\n"
                 "{ for a in \"$@\"; do printf '[%s]' \"$a\"; done; echo; } >> \"$LOGDIR/" + name.toUtf8() + "\"\n"
                 + before + "exit " + QByteArray::number(exitCode) + "\n");
    // Closing writes out the buffered text, and Linux may refuse to run a file that is still open
    // for writing.
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// A program without a log was never called and gives an empty list. Arguments must contain neither
// a newline nor "][", as these separate the calls and the arguments.
QList<QStringList> TestEditorLauncher::calls(const QString &name) const
{
    QFile log(m_logs + QLatin1Char('/') + name);
    QList<QStringList> out;
    if (!log.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QString text = QString::fromUtf8(line);
        text.chop(1); // the last "]"
        // For [-e][a b] the last bracket is already gone; dropping the first leaves "-e][a b",
        // which splits into "-e" and "a b".
        out.append(text.mid(1).split(QStringLiteral("][")));
    }
    return out;
}

QProcessEnvironment TestEditorLauncher::environment(const QString &visual, const QString &editor) const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), m_bin);
    env.insert(QStringLiteral("LOGDIR"), m_logs);
    if (!visual.isNull())
        env.insert(QStringLiteral("VISUAL"), visual);
    if (!editor.isNull())
        env.insert(QStringLiteral("EDITOR"), editor);
    return env;
}

int TestEditorLauncher::openAndWait(EditorLauncher &launcher, const QString &path)
{
    // -1 means no answer yet, so it must stay distinct from every code the launcher can report.
    int answer = -1;
    launcher.open(path, [&answer](int code) { answer = code; }, [&answer] { answer = 0; });
    // Nothing has run the event loop yet, so an answer here came from inside open(). That counts
    // as a failure even where the outcome is known at once, as with a missing file or an empty
    // PATH.
    if (answer != -1)
        return -2;
    if (!QTest::qWaitFor([&answer] { return answer != -1; }, 10000))
        return -3;
    return answer;
}

void TestEditorLauncher::waysTried_data()
{
    QTest::addColumn<QStringList>("programs"); // name=exit code
    QTest::addColumn<QString>("visual");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("started");   // the program that opened the file
    // A word that starts with @ names a program on the fake PATH. waysTried() puts the directory
    // in front, because the data is built before init() has made the directory for the row.
    QTest::addColumn<QStringList>("before"); // its arguments before the file
    QTest::addColumn<int>("answer");

    const QStringList none;
    QTest::newRow("the desktop's handler opens it")
        << QStringList{"xdg-open=0", "xterm=0", "vi=0", "gedit=0"} << "vi" << "" << "xdg-open" << none << 0;
    // VISUAL may carry arguments: "vi -n" is split, and the terminal gets -e, the full path of vi,
    // -n and then the file. EDITOR is passed over.
    QTest::newRow("the handler fails: VISUAL in the terminal emulator")
        << QStringList{"xdg-open=3", "x-terminal-emulator=0", "vi=0", "gedit=0"} << "vi -n" << "nano"
        << "x-terminal-emulator" << QStringList{"-e", "@vi", "-n"} << 0;
    QTest::newRow("EDITOR when VISUAL is empty")
        << QStringList{"xdg-open=4", "xterm=0", "nano=0"} << "" << "nano" << "xterm"
        << QStringList{"-e", "@nano"} << 0;
    QTest::newRow("EDITOR when VISUAL is not on PATH")
        << QStringList{"xdg-open=4", "xterm=0", "nano=0"} << "nosuch" << "nano" << "xterm"
        << QStringList{"-e", "@nano"} << 0;
    QTest::newRow("a terminal that takes the command after --")
        << QStringList{"xdg-open=3", "gnome-terminal=0", "vi=0"} << "vi" << "" << "gnome-terminal"
        << QStringList{"--", "@vi"} << 0;
    // vi is on PATH but has no terminal to run in, so the graphical editor gets the file as its
    // only argument.
    QTest::newRow("no terminal: a graphical editor")
        << QStringList{"xdg-open=3", "vi=0", "mousepad=0"} << "vi" << "" << "mousepad" << none << 0;
    // A terminal is there but has no editor to run, so xterm must not be started at all.
    QTest::newRow("an editor variable naming no program: a graphical editor")
        << QStringList{"xdg-open=3", "xterm=0", "gedit=0"} << "nosuch" << "" << "gedit" << none << 0;
    QTest::newRow("no handler on PATH") << QStringList{"kate=0"} << "" << "" << "kate" << none << 0;
    QTest::newRow("a handler that is killed counts as failed")
        << QStringList{"xdg-open=kill", "gedit=0"} << "" << "" << "gedit" << none << 0;
    QTest::newRow("nothing can open it") << QStringList{"xdg-open=3", "vi=0"} << "vi" << "" << "" << none
                                         << int(EditorLauncher::noProgram);
    QTest::newRow("an empty PATH") << QStringList{} << "" << "" << "" << none << int(EditorLauncher::noProgram);
}

void TestEditorLauncher::waysTried()
{
    QFETCH(QStringList, programs);
    QFETCH(QString, visual);
    QFETCH(QString, editor);
    QFETCH(QString, started);
    QFETCH(QStringList, before);
    QFETCH(int, answer);
    for (const QString &program : programs) {
        const QString name = program.section(QLatin1Char('='), 0, 0);
        const QString code = program.section(QLatin1Char('='), 1);
        // The script kills itself after logging, so its exit line is never reached and the
        // launcher sees a crash instead of an exit code.
        if (code == QLatin1String("kill"))
            addProgram(name, 0, "kill -KILL $$\n");
        else
            addProgram(name, code.toInt());
    }
    EditorLauncher launcher(environment(visual, editor));
    QCOMPARE(openAndWait(launcher, m_file), answer);

    QStringList expected;
    for (const QString &word : before)
        expected.append(word.startsWith(QLatin1Char('@')) ? m_bin + QLatin1Char('/') + word.mid(1) : word);
    expected.append(m_file);
    // Rows that expect noProgram name no started program, so they have no log to compare.
    if (!started.isEmpty()) {
        // Editors are started, not awaited: their record may come a little later.
        QTRY_COMPARE(calls(started), QList<QStringList>{expected});
    }
    // The handler is asked first, once; nothing is tried after the way that worked.
    const bool hasHandler = programs.join(QLatin1Char(' ')).contains(QLatin1String("xdg-open"));
    if (hasHandler)
        QCOMPARE(calls(QStringLiteral("xdg-open")), QList<QStringList>{QStringList{m_file}});
    for (const QString &program : programs) {
        const QString name = program.section(QLatin1Char('='), 0, 0);
        if (name != started && name != QLatin1String("xdg-open"))
            QVERIFY2(calls(name).isEmpty(), qPrintable(name));
    }
}

void TestEditorLauncher::aMissingFileOpensNothing()
{
    addProgram(QStringLiteral("xdg-open"));
    addProgram(QStringLiteral("gedit"));
    EditorLauncher launcher(environment());
    // Both programs would succeed if started, so empty logs show that the launcher stopped before
    // trying either.
    QCOMPARE(openAndWait(launcher, m_file + QStringLiteral(".gone")), int(EditorLauncher::fileNotFound));
    QVERIFY(calls(QStringLiteral("xdg-open")).isEmpty());
    QVERIFY(calls(QStringLiteral("gedit")).isEmpty());
}

void TestEditorLauncher::theFileIsOneArgumentWithNoShell()
{
    const QString awkward = m_root->filePath(QStringLiteral("-list $(touch pwned) `touch pwned2`; 'a' \"b\" *.txt"));
    QFile file(awkward);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The handler fails on purpose, so the same awkward name is passed both to the handler and
    // through the terminal.
    addProgram(QStringLiteral("xdg-open"), 1);
    addProgram(QStringLiteral("xterm"));
    addProgram(QStringLiteral("vi"));
    const QString previous = QDir::currentPath();
    // A shell that ran "touch pwned" would create the file in the current directory, so that is
    // set to the place where the last checks look.
    QDir::setCurrent(m_root->path());
    EditorLauncher launcher(environment(QStringLiteral("vi")));
    const int answer = openAndWait(launcher, awkward);
    QTRY_COMPARE(calls(QStringLiteral("xterm")).size(), 1);
    // Restored before the comparisons below: a failing one returns at once and would leave later
    // tests in a directory that cleanup() deletes.
    QDir::setCurrent(previous);
    QCOMPARE(answer, 0);
    QCOMPARE(calls(QStringLiteral("xdg-open")), QList<QStringList>{QStringList{awkward}});
    const QStringList inTerminal{"-e", m_bin + QStringLiteral("/vi"), awkward};
    QCOMPARE(calls(QStringLiteral("xterm")), QList<QStringList>{inTerminal});
    QVERIFY(!QFile::exists(m_root->filePath(QStringLiteral("pwned"))));
    QVERIFY(!QFile::exists(m_root->filePath(QStringLiteral("pwned2"))));
}

void TestEditorLauncher::theHandlerIsAwaitedWithoutBlocking()
{
    // The handler answers only when the test lets it.
    const QByteArray go = QFile::encodeName(m_root->filePath(QStringLiteral("go")));
    // The script logs its call first and then waits for the file `go`, so the test can see that it
    // is running. It ends with 3, so the launcher has to move on to gedit.
    addProgram(QStringLiteral("xdg-open"), 3, "while [ ! -e '" + go + "' ]; do /bin/sleep 0.02; done\n");
    addProgram(QStringLiteral("gedit"));
    EditorLauncher launcher(environment());
    int answer = -1;
    launcher.open(m_file, [&answer](int code) { answer = code; }, [&answer] { answer = 0; });
    // The handler runs while the event loop goes on, and nothing else starts.
    QTRY_COMPARE(calls(QStringLiteral("xdg-open")).size(), 1);
    // One turn of the event loop lets an answer given too early show itself before the check.
    QTest::qWait(0);
    QCOMPARE(answer, -1);
    QVERIFY(calls(QStringLiteral("gedit")).isEmpty());
    // Creating the file releases the handler.
    QFile(QString::fromLocal8Bit(go)).open(QIODevice::WriteOnly);
    QTRY_COMPARE(answer, 0);
    QTRY_COMPARE(calls(QStringLiteral("gedit")), QList<QStringList>{QStringList{m_file}});
}

namespace {

// Children of this process that ended and were never waited for.
QStringList zombieChildren()
{
    QStringList out;
    const QString me = QString::number(::getpid());
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...
        const QString line = QString::fromLocal8Bit(stat.readAll());
        // The name may itself contain spaces or parentheses, so the fields are counted from the
        // last ")". For "12 (a b) Z 7" this leaves "Z" and "7", the state and the parent.
        const QStringList rest = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (rest.size() > 1 && rest.at(1) == me && rest.at(0) == QLatin1String("Z"))
            out.append(pid);
    }
    return out;
}

} // namespace

void TestEditorLauncher::nothingIsLeftBehind()
{
    addProgram(QStringLiteral("xdg-open"), 3);
    addProgram(QStringLiteral("gedit"));
    {
        EditorLauncher launcher(environment());
        QCOMPARE(openAndWait(launcher, m_file), 0);
        QTRY_COMPARE(calls(QStringLiteral("gedit")).size(), 1);
        QTRY_COMPARE(zombieChildren(), QStringList());
    }
    // A launcher that goes while its handler still runs ends and reaps it,
    // and tells nobody.
    addProgram(QStringLiteral("xdg-open"), 3, "exec /bin/sleep 30\n");
    // Declared outside the block because the callbacks refer to it and it is read after the
    // launcher is gone.
    int answer = -1;
    {
        EditorLauncher launcher(environment());
        launcher.open(m_file, [&answer](int code) { answer = code; }, [&answer] { answer = 0; });
        // The log still holds the call from the first half, so the second call makes two. Waiting
        // for it ensures that the handler is running when the launcher is destroyed.
        QTRY_COMPARE(calls(QStringLiteral("xdg-open")).size(), 2);
    }
    QTest::qWait(0);
    QCOMPARE(answer, -1);
    // Compared once, without polling: the handler must already be reaped by the time the
    // destructor is done.
    QCOMPARE(zombieChildren(), QStringList());
    // Still the one call from the first half: a handler ended by the destructor must not count as
    // failed and lead on to the next editor.
    QCOMPARE(calls(QStringLiteral("gedit")).size(), 1);
}

QTEST_GUILESS_MAIN(TestEditorLauncher)
#include "tst_editorlauncher.moc"
