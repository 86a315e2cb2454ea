#include "linuxshell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The Linux shell with the desktop and the process table replaced by records.
class RecordingShell : public LinuxShell
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString directory;
    };

    QList<QUrl> urls;
    QList<Start> starts;
    QHash<QString, QString> onPath;
    bool handlerAvailable = true;
    bool startSucceeds = true;

protected:
    bool openUrl(const QUrl &url) override
    {
        urls.append(url);
        return handlerAvailable;
    }
    bool startDetached(const QString &program, const QStringList &arguments, const QString &directory) override
    {
        starts.append({program, arguments, directory});
        return startSucceeds;
    }
    QString findProgram(const QString &name) override { return onPath.value(name); }
};

// A folder "dir", a program "tool" and a document "notes.txt".
struct Place
{
    Place()
    {
        QDir(root.path()).mkdir(QStringLiteral("dir"));
        QFile tool(path(QStringLiteral("tool")));
        if (!tool.open(QIODevice::WriteOnly))
            qFatal("cannot write the program");
        tool.write("#!/bin/sh\n");
        tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        QFile notes(path(QStringLiteral("notes.txt")));
        if (!notes.open(QIODevice::WriteOnly))
            qFatal("cannot write the document");
    }
    QString path(const QString &name) const { return root.filePath(name); }

    QTemporaryDir root;
};

} // namespace

class TestLinuxShell : public QObject
{
    Q_OBJECT

private slots:
    void splitArguments_data();
    void splitArguments();
    void opensThroughTheDesktop_data();
    void opensThroughTheDesktop();
    void startsPrograms_data();
    void startsPrograms();
    void failureCodes_data();
    void failureCodes();
};

void TestLinuxShell::splitArguments_data()
{
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one space") << " " << QStringList();
    QTest::newRow("blanks separate") << "  -v \t x  " << QStringList{"-v", "x"};
    QTest::newRow("double quotes keep blanks") << "\"a b\" c" << QStringList{"a b", "c"};
    QTest::newRow("single quotes are literal") << "'a \\\" b'" << QStringList{"a \\\" b"};
    QTest::newRow("escaped quote in double quotes") << "\"say \\\"hi\\\"\"" << QStringList{"say \"hi\""};
    QTest::newRow("other backslash in double quotes stays") << "\"a\\nb\"" << QStringList{"a\\nb"};
    QTest::newRow("backslash keeps a blank") << "a\\ b" << QStringList{"a b"};
    QTest::newRow("quotes join a word") << "pre\"fix\"ed" << QStringList{"prefixed"};
    QTest::newRow("empty quotes are a word") << "\"\" x" << QStringList{"", "x"};
    QTest::newRow("unclosed quote runs to the end") << "\"open ended" << QStringList{"open ended"};
    QTest::newRow("no shell in between") << "$HOME; rm -rf x | y" << QStringList{"$HOME;", "rm", "-rf", "x", "|", "y"};
}

void TestLinuxShell::splitArguments()
{
    QFETCH(QString, parameters);
    QFETCH(QStringList, arguments);
    QCOMPARE(LinuxShell::splitArguments(parameters), arguments);
}

void TestLinuxShell::opensThroughTheDesktop_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("url"); // "@" stands for the place's folder
    QTest::newRow("web address") << "open" << "https://example.org/a?b=c" << "https://example.org/a?b=c";
    QTest::newRow("mail address") << "open" << "mailto:someone@example.org" << "mailto:someone@example.org";
    QTest::newRow("empty verb opens") << "" << "https://example.org" << "https://example.org";
    QTest::newRow("verb in capitals") << "OPEN" << "https://example.org" << "https://example.org";
    QTest::newRow("document") << "open" << "@/notes.txt" << "file://@/notes.txt";
    QTest::newRow("folder") << "open" << "@/dir" << "file://@/dir";
    QTest::newRow("explore a folder") << "explore" << "@/dir" << "file://@/dir";
}

void TestLinuxShell::opensThroughTheDesktop()
{
    QFETCH(QString, verb);
    QFETCH(QString, file);
    QFETCH(QString, url);
    Place place;
    RecordingShell shell;
    const QString root = place.root.path();
    const int result = shell.shellExecute({verb, file.replace(QLatin1Char('@'), root), QStringLiteral("-x"),
                                           QString(), Shell::showNormal});
    QVERIFY(Shell::succeeded(result));
    QCOMPARE(shell.urls, QList<QUrl>{QUrl(url.replace(QLatin1Char('@'), root))});
    QVERIFY(shell.starts.isEmpty());
}

void TestLinuxShell::startsPrograms_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("a program path") << "open" << "@/tool" << "-v 'a b'" << "" << "@/tool" << QStringList{"-v", "a b"};
    QTest::newRow("its working folder") << "open" << "@/tool" << "" << "@/dir" << "@/tool" << QStringList();
    QTest::newRow("relative to the working folder") << "open" << "../tool" << "x" << "@/dir" << "@/tool"
                                                    << QStringList{"x"};
    QTest::newRow("a name on PATH") << "open" << "editor" << "--new file" << "" << "/opt/bin/editor"
                                    << QStringList{"--new", "file"};
    QTest::newRow("elevated through pkexec") << "runas" << "@/tool" << "-v" << "@/dir" << "/usr/bin/pkexec"
                                             << QStringList{"@/tool", "-v"};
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
    directory.replace(QLatin1Char('@'), root);
    const int result = shell.shellExecute(
        {verb, file.replace(QLatin1Char('@'), root), parameters, directory, Shell::showNormal});
    QVERIFY(Shell::succeeded(result));
    QCOMPARE(shell.starts.size(), 1);
    QCOMPARE(shell.starts.first().program, program.replace(QLatin1Char('@'), root));
    for (QString &a : arguments)
        a.replace(QLatin1Char('@'), root);
    QCOMPARE(shell.starts.first().arguments, arguments);
    QCOMPARE(shell.starts.first().directory, directory);
    QVERIFY(shell.urls.isEmpty());
}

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
    QTest::newRow("explore a document") << "explore" << "@/notes.txt" << "" << true << true << true << 2;
    QTest::newRow("explore an address") << "explore" << "https://example.org" << "" << true << true << true << 31;
    QTest::newRow("unknown verb") << "print" << "@/notes.txt" << "" << true << true << true << 31;
    QTest::newRow("no handler for the document") << "open" << "@/notes.txt" << "" << false << true << true << 31;
    QTest::newRow("no handler for the address") << "open" << "https://example.org" << "" << false << true << true
                                                << 31;
    QTest::newRow("the program does not start") << "open" << "@/tool" << "" << true << false << true << 5;
    QTest::newRow("elevated without pkexec") << "runas" << "@/tool" << "" << true << true << false << 31;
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
    QVERIFY(!Shell::succeeded(result));
}

QTEST_GUILESS_MAIN(TestLinuxShell)
#include "tst_linuxshell.moc"
