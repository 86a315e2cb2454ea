/*
 * Runs open, elevated-open and copy commands through a whole TestApp and checks what reaches the
 * shell, the desk messages and the clipboard. Qt Test calls init before each test row and cleanup
 * after it, so rows share no app and no temporary folder. A test loads and selects an item, sets
 * the shell's answer where the result code matters, runs a command and then compares the recorded
 * requests and messages. The last two tests build a second TestApp around a LinuxShell, so their
 * results come from the real service.
 */
#include "commandrunner.h"
#include "linuxshell.h"
#include "liststore.h"
#include "openrun.h"
#include "standins.h"
#include "testapp.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {
// Keeps the order of the messages, so one comparison checks their number, order and wording. An
// empty result means that no timed message was shown.
QStringList timedTexts(const FakeDesk &desk)
{
    QStringList out;
    for (const FakeDesk::TimedMessage &m : desk.timed)
        out.append(m.text);
    return out;
}
} // namespace

class TestOpenRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void labelledAddressOpensWithoutItsLabel();
    void refusalShowsTheCode_data();
    void refusalShowsTheCode();
    void elevatedFolderAndProgram();
    void elevationIsOneShot();
    void elevationDoesNotOutliveAMailAddress();
    void refusedMailAddressIsReported();
    void noRowSelectedHandsAnEmptyFileOn();
    void copyUnlabelled_data();
    void copyUnlabelled();
    void copyUnlabelledWithNoRow();
    void tooLongToCleanIsAnnounced();
    void realScriptItemWithDatePlaceholder();
    void realMissingProgramGivesCodeTwo();

private:
    // Loads the list with `items` and selects row `row` as the user would.
    void loadAndSelect(TestApp &t, const QStringList &items, int row);
    // Hands over a list of one command, so two calls are two separate runs. The test that
    // elevation lasts for one run relies on this.
    void run(TestApp &t, Command command) { t.app.runner().run({command}); }

    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOpenRun::init()
{
    m_t = std::make_unique<TestApp>();
    m_dir = std::make_unique<QTemporaryDir>();
    // The space in the folder name forces items to quote the path, which brings the quoted-word
    // handling into the tests.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("my dir")));
}

void TestOpenRun::cleanup()
{
    // The app goes first, so it no longer exists when the temporary folder is deleted from disk.
    m_t.reset();
    m_dir.reset();
}

void TestOpenRun::loadAndSelect(TestApp &t, const QStringList &items, int row)
{
    // Items are joined with CR LF and nothing follows the last one: two items give a single line
    // break. With no items the content is empty but not null.
    openList(t, items.isEmpty() ? QByteArray("") : items.join(QStringLiteral("\r\n")).toUtf8());
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.errors().setAppReady(true);
    // Rows count from 0 and refer to the items just loaded, so the selection comes after the load.
    // A row of -1 stands for no selection.
    t.app.list().recordSelection(row);
}

void TestOpenRun::labelledAddressOpensWithoutItsLabel()
{
    // Row 1 is selected so that a run which took the first item would fail. The label, the two
    // spaces after it and the trailing space must all be gone from the file.
    loadAndSelect(*m_t, {QStringLiteral("first"), QStringLiteral("[site]  https://example.org/x?y=1 ")}, 1);
    run(*m_t, Command::OpenRun);
    QCOMPARE(m_t->shell.requests.size(), 1);
    const ShellRequest &r = m_t->shell.requests.first();
    QCOMPARE(r.verb, QStringLiteral("open"));
    QCOMPARE(r.file, QStringLiteral("https://example.org/x?y=1"));
    // An item without arguments still sends one space as its parameters, not an empty string.
    QCOMPARE(r.parameters, QStringLiteral(" "));
    QCOMPARE(r.directory, QString());
    QCOMPARE(r.showMode, 1);
    QCOMPARE(m_t->desk.focusReturns, 1);
    // The context left after the run names the mail check, although this item is a web address.
    QCOMPARE(m_t->app.errors().errorContext(), QStringLiteral("likely_email_address"));
    QVERIFY(m_t->desk.timed.isEmpty());
}

void TestOpenRun::refusalShowsTheCode_data()
{
    // The rows pin the boundary: 32 is still reported as a failure and 33 is the first success.
    // Zero counts as a failure too, and the message carries the code as given.
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("not found") << 2 << QStringList{"Unable to open \n(code 2)"};
    QTest::newRow("refused") << 5 << QStringList{"Unable to open \n(code 5)"};
    QTest::newRow("no handler") << 31 << QStringList{"Unable to open \n(code 31)"};
    QTest::newRow("zero") << 0 << QStringList{"Unable to open \n(code 0)"};
    QTest::newRow("32 is a failure") << 32 << QStringList{"Unable to open \n(code 32)"};
    QTest::newRow("33 is success") << 33 << QStringList{};
}

void TestOpenRun::refusalShowsTheCode()
{
    QFETCH(int, result);
    QFETCH(QStringList, messages);
    loadAndSelect(*m_t, {QStringLiteral("/no/such/document.txt")}, 0);
    m_t->shell.answers = {result};
    run(*m_t, Command::OpenRun);
    QCOMPARE(timedTexts(m_t->desk), messages);
    // A refused open leaves the item in the list.
    QCOMPARE(m_t->app.list().count(), 1);
}

void TestOpenRun::elevatedFolderAndProgram()
{
    const QString dir = m_dir->filePath(QStringLiteral("my dir"));
    // The item splits four ways: "[admin]" is dropped, the quoted folder becomes the working
    // directory without its quotes, "tool" is the file and "-v" the parameters.
    loadAndSelect(*m_t, {QStringLiteral("[admin] \"%1\" tool -v").arg(dir)}, 0);
    run(*m_t, Command::OpenRunElevated);
    QCOMPARE(m_t->shell.requests.size(), 1);
    const ShellRequest &r = m_t->shell.requests.first();
    QCOMPARE(r.verb, QStringLiteral("runas"));
    QCOMPARE(r.file, QStringLiteral("tool"));
    QCOMPARE(r.parameters, QStringLiteral("-v"));
    QCOMPARE(r.directory, dir);
    QVERIFY(!m_t->app.openRun().runElevated());
}

void TestOpenRun::elevationIsOneShot()
{
    const QString dir = m_dir->filePath(QStringLiteral("my dir"));
    loadAndSelect(*m_t, {QStringLiteral("\"%1\" tool").arg(dir)}, 0);
    // The same item runs twice and only the command differs. The second request must fall back to
    // "open" while keeping the folder.
    run(*m_t, Command::OpenRunElevated);
    run(*m_t, Command::OpenRun);
    QCOMPARE(m_t->shell.requests.size(), 2);
    QCOMPARE(m_t->shell.requests.at(0).verb, QStringLiteral("runas"));
    QCOMPARE(m_t->shell.requests.at(1).verb, QStringLiteral("open"));
    QCOMPARE(m_t->shell.requests.at(1).directory, dir);
}

void TestOpenRun::elevationDoesNotOutliveAMailAddress()
{
    const QString dir = m_dir->filePath(QStringLiteral("my dir"));
    // A mail address takes its own path and has no use for elevation, but the flag must be cleared
    // there as well. If it stayed set, the folder and program in row 1 would start with "runas" on
    // the next plain run.
    loadAndSelect(*m_t, {QStringLiteral("jo.doe@example.com"), QStringLiteral("\"%1\" tool").arg(dir)}, 0);
    run(*m_t, Command::OpenRunElevated);
    QCOMPARE(m_t->shell.requests.first().file, QStringLiteral("mailto:jo.doe@example.com"));
    QCOMPARE(m_t->shell.requests.first().parameters, QString());
    QVERIFY(!m_t->app.openRun().runElevated());
    // A later click of the button on a folder and program runs it plainly.
    m_t->app.list().recordSelection(1);
    run(*m_t, Command::OpenRun);
    QCOMPARE(m_t->shell.requests.last().verb, QStringLiteral("open"));
}

void TestOpenRun::refusedMailAddressIsReported()
{
    loadAndSelect(*m_t, {QStringLiteral("jo.doe@example.com")}, 0);
    m_t->shell.answers = {31};
    run(*m_t, Command::OpenRun);
    QCOMPARE(timedTexts(m_t->desk), QStringList{"Unable to open \n(code 31)"});
}

void TestOpenRun::noRowSelectedHandsAnEmptyFileOn()
{
    // An empty list has no row to select.
    loadAndSelect(*m_t, {}, -1);
    QCOMPARE(m_t->app.list().selectedRow(), -1);
    m_t->shell.answers = {2};
    run(*m_t, Command::OpenRun);
    // Having no row does not stop the run: the shell is asked once with an empty file, and its
    // answer is reported like any other failure.
    QCOMPARE(m_t->shell.requests.size(), 1);
    QCOMPARE(m_t->shell.requests.first().file, QString());
    QCOMPARE(m_t->shell.requests.first().parameters, QStringLiteral(" "));
    QCOMPARE(timedTexts(m_t->desk), QStringList{"Unable to open \n(code 2)"});
}

void TestOpenRun::copyUnlabelled_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("copied");
    // A label counts only at the start, so "a [b] c" is copied whole. Placeholders are copied as
    // written, unlike in a run, where they are filled.
    QTest::newRow("label dropped") << "[x] abc" << "abc";
    QTest::newRow("label alone") << "[x]" << "";
    QTest::newRow("no label") << "a [b] c" << "a [b] c";
    QTest::newRow("placeholders stay") << "[d] /logs/<<cymd>>.txt" << "/logs/<<cymd>>.txt";
}

void TestOpenRun::copyUnlabelled()
{
    QFETCH(QString, item);
    QFETCH(QString, copied);
    loadAndSelect(*m_t, {QStringLiteral("other"), item}, 1);
    // The old text makes a command that does nothing fail, even in the row whose expected copy is
    // empty.
    m_t->clipboard.put(QStringLiteral("before"));
    run(*m_t, Command::CopyUnlabelled);
    QCOMPARE(m_t->clipboard.held(), copied);
    QCOMPARE(m_t->app.feedback().title().contains(QStringLiteral("before")), false);
    QVERIFY(m_t->shell.requests.isEmpty());
}

void TestOpenRun::copyUnlabelledWithNoRow()
{
    loadAndSelect(*m_t, {}, -1);
    m_t->clipboard.put(QStringLiteral("before"));
    run(*m_t, Command::CopyUnlabelled);
    // Copying with no row empties the clipboard and does not keep the old text.
    QCOMPARE(m_t->clipboard.held(), QString());
}

void TestOpenRun::tooLongToCleanIsAnnounced()
{
    // The item is 5 + 70000 = 70005 characters long, past the 64k named in the message. The run
    // continues after the message, and the first word still reaches the shell as the file.
    loadAndSelect(*m_t, {QStringLiteral("prog ") + QString(70000, QLatin1Char('x'))}, 0);
    run(*m_t, Command::OpenRun);
    QCOMPARE(timedTexts(m_t->desk), QStringList{"function limit 64k"});
    QCOMPARE(m_t->shell.requests.size(), 1);
    QCOMPARE(m_t->shell.requests.first().file, QStringLiteral("prog"));
}

void TestOpenRun::realScriptItemWithDatePlaceholder()
{
    // The real shell service and a real program: a script that writes its
    // working folder and its arguments to a file.
    StandIns standIns;
    // The app gets the address of this shell. Declared first, the shell is destroyed after the app
    // and outlives it.
    LinuxShell shell;
    TestApp t(&shell);
    const QString dir = m_dir->filePath(QStringLiteral("my dir"));
    const QString script = standIns.addRecorder(QStringLiteral("args.sh"));
    // After the label, folder and script, the rest must arrive as plain arguments. "$(touch
    // pwned)" is split at its space into two words, and the semicolon stays part of ";touch".
    loadAndSelect(t, {QStringLiteral("[daily] \"%1\" %2 <<cymd>>-<<hms>> \"a b\" $(touch pwned) ;touch x").arg(dir, script)},
                  0);
    run(t, Command::OpenRun);
    // The script runs as a process of its own, so the test polls until its record appears.
    QTRY_VERIFY(standIns.called(QStringLiteral("args.sh")));
    QCOMPARE(standIns.record(QStringLiteral("args.sh")),
             (QStringList{dir, "20260314-092653", "a b", "$(touch", "pwned)", ";touch", "x"}));
    // A touch command that really ran would have left a file in this working folder, so the folder
    // must still be empty.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    QVERIFY(t.desk.timed.isEmpty());
}

void TestOpenRun::realMissingProgramGivesCodeTwo()
{
    LinuxShell shell;
    TestApp t(&shell);
    // The path lies in the fresh temporary folder, where no such program exists. The real service
    // must report this with code 2.
    loadAndSelect(t, {m_dir->filePath(QStringLiteral("missing-program")) + QStringLiteral(" -x")}, 0);
    run(t, Command::OpenRun);
    QCOMPARE(timedTexts(t.desk), QStringList{"Unable to open \n(code 2)"});
}

// Supplies a main without a GUI application, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOpenRun)
#include "tst_openrun.moc"
