#include "apperror.h"
#include "commandrunner.h"
#include "commandtable.h"
#include "errorreport.h"
#include "fakedesk.h"
#include "liststore.h"
#include "testapp.h"

#include <QMetaEnum>
#include <QSet>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// A desk that notes when the focus goes back, in the order things happen.
class OrderDesk : public FakeDesk
{
public:
    void Return_Focus_To_List() override
    {
        FakeDesk::Return_Focus_To_List();
        order.append(QStringLiteral("focus"));
    }
    QStringList order;
};

// A runner on its own table, with nothing else around it.
struct Runner
{
    OrderDesk desk;
    ErrorReport errors{desk};
    CommandTable table;
    CommandRunner runner{table, errors, desk};
};

} // namespace

Q_DECLARE_METATYPE(Command)

class TestCommandTable : public QObject
{
    Q_OBJECT

private slots:
    void oneRowPerCommand();
    void rowsThatCannotRun();
    void runnerFollowsTheRow_data();
    void runnerFollowsTheRow();
    void commandWithoutRowDoesNothing();
    void escapedFailureIsReported();
    void editListAsksTheShell();
    void editListWithoutHandlerIsReported();
    void movedSelectionCopiesOrNot_data();
    void movedSelectionCopiesOrNot();
    void everyCommandHasItsName();
    void scopedRowsGoWithTheirScope();
    void aClaimedRowBelongsToTheNewestWindow();
    void aCommandBesideTheOthersRunsAtOnce();
    void commandArrivingWhileAnotherRunsWaits();
    void waitingCommandWhoseRowWentDoesNothing();
    void fatalRowEndsTheProgramAndFreesTheRunner();
};

void TestCommandTable::oneRowPerCommand()
{
    CommandTable table;
    table.add(Command::Sort, {.errorContext = QStringLiteral("sort"), .handler = [](const CommandCall &) {}});
    // A second subsystem claiming the same command is a fault in the wiring.
    try {
        table.add(Command::Sort, {.returnsFocusFirst = true, .handler = [](const CommandCall &) {}});
        QFAIL("a second row was taken");
    } catch (const std::logic_error &error) {
        // The fault names the command.
        QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("a second command row: Sort"));
    }
    QCOMPARE(table.row(Command::Sort)->errorContext, QStringLiteral("sort"));
    QCOMPARE(table.commands(), QList<Command>{Command::Sort});
    QVERIFY(!table.contains(Command::Wrap));
}

void TestCommandTable::rowsThatCannotRun()
{
    CommandTable table;
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             table.add(Command::Sort, {.errorContext = QStringLiteral("sort"), .handler = {}}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, table.add(Command::None, {.handler = [](const CommandCall &) {}}));
    QVERIFY(table.commands().isEmpty());
}

void TestCommandTable::runnerFollowsTheRow_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<bool>("focusFirst");
    QTest::addColumn<QString>("contextSeen");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("context and focus") << "Command1_Click" << true << "Command1_Click"
                                       << QStringList{"focus", "handler"};
    QTest::newRow("no context leaves it") << "" << false << "before" << QStringList{"handler"};
}

void TestCommandTable::runnerFollowsTheRow()
{
    QFETCH(QString, context);
    QFETCH(bool, focusFirst);
    QFETCH(QString, contextSeen);
    QFETCH(QStringList, order);
    Runner r;
    QString seen;
    int number = -1;
    r.table.add(Command::SelectWord,
                {.errorContext = context, .returnsFocusFirst = focusFirst, .handler = [&](const CommandCall &call) {
                     seen = r.errors.errorContext();
                     number = call.number;
                     r.desk.order.append(QStringLiteral("handler"));
                 }});
    r.errors.setErrorContext(QStringLiteral("before"));
    QVERIFY(r.runner.run({Command::SelectWord, 4}));
    QCOMPARE(seen, contextSeen);
    QCOMPARE(number, 4);
    QCOMPARE(r.desk.order, order);
}

void TestCommandTable::commandWithoutRowDoesNothing()
{
    Runner r;
    r.errors.setErrorContext(QStringLiteral("before"));
    QVERIFY(!r.runner.run({Command::Wrap}));
    QCOMPARE(r.errors.errorContext(), QStringLiteral("before"));
    QCOMPARE(r.desk.focusReturns, 0);
    QVERIFY(r.desk.messages.isEmpty());
}

void TestCommandTable::escapedFailureIsReported()
{
    Runner r;
    r.table.add(Command::Sort, {.errorContext = QStringLiteral("Command9_Click"), .handler = [](const CommandCall &) {
                                    throw AppError::fileNotFound();
                                }});
    QVERIFY(r.runner.run({Command::Sort}));
    QCOMPARE(r.desk.messageTexts(),
             QStringList{"Error 53  \n\"File not found\"\n   context = Command9_Click"});
    QVERIFY(!r.desk.ended);
    QVERIFY(r.errors.appReady());
}

void TestCommandTable::editListAsksTheShell()
{
    TestApp t;
    openList(t, "one");
    QVERIFY(t.app.runner().run({Command::EditList}));
    QCOMPARE(t.shell.requests.size(), 1);
    const ShellRequest &request = t.shell.requests.first();
    QCOMPARE(request.verb, QStringLiteral("open"));
    QCOMPARE(request.file, t.app.list().listPath());
    QCOMPARE(request.parameters, QString());
    QCOMPARE(request.directory, QString());
    QCOMPARE(request.showMode, Shell::showNormal);
    QCOMPARE(t.desk.focusReturns, 1);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestCommandTable::editListWithoutHandlerIsReported()
{
    TestApp t;
    openList(t, "one");
    t.shell.result = Shell::noAssociation;
    t.app.runner().run({Command::EditList});
    // The shell answers later, from the event loop; then the user is told,
    // with the code, and the program goes on.
    QVERIFY(t.desk.timed.isEmpty());
    QTRY_COMPARE(t.desk.timed.size(), 1);
    QCOMPARE(t.desk.timed.first().text,
             QStringLiteral("Unable to open \n(code 31)\nno text editor found: set VISUAL to one, as in VISUAL=gedit"));
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(!t.desk.ended);
}

void TestCommandTable::movedSelectionCopiesOrNot_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("a move that copies") << Command::MoveSelection << "two";
    QTest::newRow("a quiet move") << Command::MoveSelectionQuietly << "untouched";
}

void TestCommandTable::movedSelectionCopiesOrNot()
{
    QFETCH(Command, command);
    QFETCH(QString, clipboard);
    TestApp t;
    openList(t, "one\r\ntwo\r\nthree");
    t.app.list().listProcess(0, ListOp::Load);
    t.clipboard.put(QStringLiteral("untouched"));
    t.app.runner().run({command, 1});
    QCOMPARE(t.app.list().currentItem(), qint16(1));
    QCOMPARE(t.app.list().selectedRow(), 1);
    QCOMPARE(t.clipboard.held(), clipboard);
}

void TestCommandTable::everyCommandHasItsName()
{
    QCOMPARE(commandName(Command::MoveSelection), QStringLiteral("MoveSelection"));
    QCOMPARE(commandName(Command::PrintListPrint), QStringLiteral("PrintListPrint"));
    // Names tell the commands apart, in errors and in test rows alike.
    const QMetaEnum commands = QMetaEnum::fromType<Command>();
    QSet<QString> names;
    for (int i = 0; i < commands.keyCount(); ++i) {
        const QString name = commandName(Command(commands.value(i)));
        QVERIFY2(!name.isEmpty() && !name.startsWith(QLatin1String("Command(")), qPrintable(name));
        names.insert(name);
    }
    QCOMPARE(names.size(), commands.keyCount());
}

void TestCommandTable::scopedRowsGoWithTheirScope()
{
    Runner r;
    int runs = 0;
    {
        CommandRows rows(r.table);
        rows.add(Command::MonoFont, {.handler = [&](const CommandCall &) { ++runs; }});
        rows.add(Command::FontSize, {.handler = [&](const CommandCall &) { ++runs; }});
        QVERIFY(r.runner.run({Command::MonoFont}));
        QCOMPARE(runs, 1);
        // A scope claims no command twice, as the table does not.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 rows.add(Command::MonoFont, {.handler = [](const CommandCall &) {}}));
    }
    // The rows went with their window: the command finds nobody.
    QVERIFY(r.table.commands().isEmpty());
    QVERIFY(!r.runner.run({Command::MonoFont}));
    QCOMPARE(runs, 1);
    // Its command can be claimed again, by the next window.
    CommandRows again(r.table);
    again.add(Command::MonoFont, {.handler = [&](const CommandCall &) { runs += 10; }});
    QVERIFY(r.runner.run({Command::MonoFont}));
    QCOMPARE(runs, 11);
}

void TestCommandTable::aClaimedRowBelongsToTheNewestWindow()
{
    // Two windows of one kind overlap for a moment: the one closing is not
    // yet gone when the next one claims its commands.
    Runner r;
    QStringList ran;
    auto closing = std::make_unique<CommandRows>(r.table);
    closing->claim(Command::HelpFormActivate,
                   {.errorContext = QStringLiteral("form5_activate"),
                    .handler = [&](const CommandCall &) { ran.append(QStringLiteral("closing")); }});
    // Claiming again from the same scope replaces its own row.
    closing->claim(Command::HelpFormActivate,
                   {.errorContext = QStringLiteral("form5_activate"),
                    .handler = [&](const CommandCall &) { ran.append(QStringLiteral("closing again")); }});
    QVERIFY(r.runner.run({Command::HelpFormActivate}));
    CommandRows next(r.table);
    next.claim(Command::HelpFormActivate,
               {.errorContext = QStringLiteral("form5_activate"),
                .handler = [&](const CommandCall &) { ran.append(QStringLiteral("next")); }});
    QVERIFY(r.runner.run({Command::HelpFormActivate}));
    // The closing window goes, and leaves the new one's row in place.
    closing.reset();
    QVERIFY(r.runner.run({Command::HelpFormActivate}));
    QCOMPARE(ran, (QStringList{"closing again", "next", "next"}));
    QCOMPARE(r.errors.errorContext(), QStringLiteral("form5_activate"));
    // A window never takes a command that a subsystem added for good.
    r.table.add(Command::Paste, {.handler = [](const CommandCall &) {}});
    QVERIFY_THROWS_EXCEPTION(std::logic_error, next.claim(Command::Paste, {.handler = [](const CommandCall &) {}}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             r.table.add(Command::HelpFormActivate, {.handler = [](const CommandCall &) {}}));
}

void TestCommandTable::aCommandBesideTheOthersRunsAtOnce()
{
    Runner r;
    QStringList order;
    // The evaluator waits for a variable's value: meanwhile a click on the
    // main window runs, and the variable window's OK answers.
    r.table.add(Command::MathEvaluate,
                {.handler =
                     [&](const CommandCall &) {
                         order.append(QStringLiteral("asks"));
                         QVERIFY(!r.runner.running());
                         QVERIFY(r.runner.run({Command::MoveSelection, 1}));
                         QVERIFY(r.runner.run({Command::MathVariableOk}));
                         order.append(QStringLiteral("answered"));
                     },
                 .runsAtOnce = true});
    r.table.add(Command::MathVariableOk,
                {.handler = [&](const CommandCall &) { order.append(QStringLiteral("ok")); }, .runsAtOnce = true});
    r.table.add(Command::MoveSelection,
                {.errorContext = QStringLiteral("List1_Click"),
                 .handler = [&](const CommandCall &) { order.append(QStringLiteral("click")); }});
    QVERIFY(r.runner.run({Command::MathEvaluate}));
    QCOMPARE(order, (QStringList{"asks", "click", "ok", "answered"}));
    // Inside a running command it does not wait either.
    order.clear();
    r.table.add(Command::Paste, {.handler = [&](const CommandCall &) {
                    QVERIFY(r.runner.run({Command::MathVariableOk}));
                    order.append(QStringLiteral("paste ends"));
                }});
    QVERIFY(r.runner.run({Command::Paste}));
    QCOMPARE(order, (QStringList{"ok", "paste ends"}));
    // Its failure is reported by the runner's one guard, and the program goes on.
    r.table.add(Command::MathExit,
                {.errorContext = QStringLiteral("mathExit"),
                 .handler = [](const CommandCall &) { throw AppError::outOfMemory(); },
                 .runsAtOnce = true});
    QVERIFY(r.runner.run({Command::MathExit}));
    QCOMPARE(r.desk.messages.size(), 1);
    QVERIFY(r.desk.messages.first().text.endsWith(QLatin1String("context = mathExit")));
    QVERIFY(!r.desk.ended);
}

void TestCommandTable::commandArrivingWhileAnotherRunsWaits()
{
    Runner r;
    QStringList order;
    // Paste lets events run in the middle of its work; a click and a key
    // arrive there.
    r.table.add(Command::Paste, {.errorContext = QStringLiteral("Command3_Click"), .handler = [&](const CommandCall &) {
                                     order.append(QStringLiteral("paste starts"));
                                     QVERIFY(r.runner.running());
                                     QVERIFY(r.runner.run({Command::MoveSelection, 2}));
                                     QVERIFY(r.runner.run({Command::Erase}));
                                     order.append(QStringLiteral("paste ends"));
                                 }});
    r.table.add(Command::MoveSelection,
                {.errorContext = QStringLiteral("List1_Click"), .handler = [&](const CommandCall &call) {
                     order.append(QStringLiteral("click %1 in %2").arg(call.number).arg(r.errors.errorContext()));
                 }});
    r.table.add(Command::Erase,
                {.errorContext = QStringLiteral("Command5_Click"),
                 .returnsFocusFirst = true,
                 .handler = [&](const CommandCall &) { order.append(QStringLiteral("erase")); }});
    QVERIFY(r.runner.run({Command::Paste}));
    // Each waited for the one before it to end, in the order they came, and
    // ran as its own row says.
    QCOMPARE(order, (QStringList{"paste starts", "paste ends", "click 2 in List1_Click", "erase"}));
    QCOMPARE(r.desk.order, (QStringList{"focus"}));
    QVERIFY(!r.runner.running());
}

void TestCommandTable::waitingCommandWhoseRowWentDoesNothing()
{
    Runner r;
    int picked = 0;
    auto rows = std::make_unique<CommandRows>(r.table);
    rows->add(Command::AcceptOption, {.handler = [&](const CommandCall &) { ++picked; }});
    r.table.add(Command::GetPath, {.handler = [&](const CommandCall &) {
                    r.runner.run({Command::AcceptOption, 1});
                    // The window whose row it was closes before the call's turn.
                    rows.reset();
                }});
    QVERIFY(r.runner.run({Command::GetPath}));
    QCOMPARE(picked, 0);
    QVERIFY(r.desk.messages.isEmpty());
}

void TestCommandTable::fatalRowEndsTheProgramAndFreesTheRunner()
{
    Runner r;
    r.table.add(Command::ApplyLayout,
                {.errorContext = QStringLiteral("Toggle Shrink"),
                 .handler = [](const CommandCall &) { throw AppError::outOfMemory(); },
                 .fatal = true});
    int later = 0;
    r.table.add(Command::Escape, {.handler = [&](const CommandCall &) { ++later; }});
    r.table.add(Command::ResizeLayout, {.handler = [&](const CommandCall &) {
                    r.runner.run({Command::Escape});
                    r.runner.run({Command::ApplyLayout});
                }});
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, r.runner.run({Command::ResizeLayout}));
    QVERIFY(r.desk.ended);
    QCOMPARE(r.desk.messages.size(), 1);
    QVERIFY(r.desk.messages.first().text.endsWith(QLatin1String("context = Toggle Shrink")));
    // What waited behind the fatal command ran before it; nothing stays
    // queued and the runner is free again.
    QCOMPARE(later, 1);
    QVERIFY(!r.runner.running());
    QVERIFY(r.runner.run({Command::Escape}));
    QCOMPARE(later, 2);
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
