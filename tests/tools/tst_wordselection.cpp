#include "feedback.h"
#include "liststore.h"
#include "testapp.h"

#include <QTest>

namespace {

const QByteArray items = "copy \"C:\\My Files\\a.txt\" D:\\\r\na  b   c\r\n[tag] run x";

void start(TestApp &t, int row)
{
    openList(t, items);
    t.app.list().listProcess(0, ListOp::Load);
    t.app.list().recordSelection(row);
}

} // namespace

class TestWordSelection : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void noRowSelected();
};

void TestWordSelection::words_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("clip");
    QTest::newRow("key 1") << 0 << int(Command::SelectWord) << 1 << "copy";
    QTest::newRow("key 2, the quoted path") << 0 << int(Command::SelectWord) << 2 << "\"C:\\My Files\\a.txt\"";
    QTest::newRow("key 3") << 0 << int(Command::SelectWord) << 3 << "D:\\";
    QTest::newRow("keypad 2") << 0 << int(Command::SelectWordsFrom) << 2 << "\"C:\\My Files\\a.txt\" D:\\";
    QTest::newRow("key 5 of three words") << 0 << int(Command::SelectWord) << 5 << "";
    QTest::newRow("word 2+") << 1 << int(Command::Word2Plus) << 0 << "b c";
    QTest::newRow("word 3+") << 1 << int(Command::Word3Plus) << 0 << "c";
    QTest::newRow("the label is a word") << 2 << int(Command::SelectWord) << 1 << "[tag]";
}

void TestWordSelection::words()
{
    QFETCH(int, row);
    QFETCH(int, command);
    QFETCH(int, number);
    QFETCH(QString, clip);
    TestApp t;
    start(t, row);
    t.clipboard.put(QStringLiteral("before"));
    QVERIFY(t.app.runner().run({Command(command), number}));
    QCOMPARE(t.clipboard.held(), clip);
    QCOMPARE(t.clipboard.clears, 1);
    QCOMPARE(t.app.feedback().title(), clip.isEmpty() ? QStringLiteral("  <no text>") : QStringLiteral("   ") + clip);
    QCOMPARE(t.desk.focusReturns, 1);
}

void TestWordSelection::noRowSelected()
{
    TestApp t;
    openList(t, "");
    t.app.list().listProcess(0, ListOp::Load);
    t.clipboard.put(QStringLiteral("kept"));
    QVERIFY(t.app.runner().run({Command::SelectWord, 1}));
    QVERIFY(t.app.runner().run({Command::Word2Plus}));
    QCOMPARE(t.clipboard.held(), QStringLiteral("kept"));
    QCOMPARE(t.desk.timed.size(), 2);
    QCOMPARE(t.desk.timed.first().text, QStringLiteral("Item not selected"));
}

QTEST_GUILESS_MAIN(TestWordSelection)
#include "tst_wordselection.moc"
