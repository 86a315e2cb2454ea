#include "apperror.h"
#include "commandrunner.h"
#include "commandtable.h"
#include "errorreport.h"
#include "fakedesk.h"
#include "liststore.h"
#include "testapp.h"

#include <QTest>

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
};

void TestCommandTable::oneRowPerCommand()
{
    CommandTable table;
    table.add(Command::Sort, {QStringLiteral("sort"), false, [](const CommandCall &) {}});
    // A second subsystem claiming the same command is a fault in the wiring.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             table.add(Command::Sort, {QString(), true, [](const CommandCall &) {}}));
    QCOMPARE(table.row(Command::Sort)->errorContext, QStringLiteral("sort"));
    QCOMPARE(table.commands(), QList<Command>{Command::Sort});
    QVERIFY(!table.contains(Command::Wrap));
}

void TestCommandTable::rowsThatCannotRun()
{
    CommandTable table;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, table.add(Command::Sort, {QStringLiteral("sort"), false, {}}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             table.add(Command::None, {QString(), false, [](const CommandCall &) {}}));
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
    r.table.add(Command::SelectWord, {context, focusFirst, [&](const CommandCall &call) {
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
    r.table.add(Command::Sort, {QStringLiteral("Command9_Click"), false, [](const CommandCall &) {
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
    QCOMPARE(t.desk.timed.first().text, QStringLiteral("Unable to open \n(code 31)"));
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

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
