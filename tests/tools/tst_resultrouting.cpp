#include "resultrouting.h"

#include "feedback.h"
#include "liststore.h"
#include "testapp.h"

#include <QTest>

Q_DECLARE_METATYPE(ResultRouting::Outcome)

namespace {

const QByteArray threeItems = "alpha\r\nbeta two\r\ngamma";

// List 1 holding three items, loaded with the row `row` selected.
void start(TestApp &t, int row)
{
    openList(t, threeItems);
    t.app.list().listProcess(0, ListOp::Load);
    t.app.list().recordSelection(row);
    t.app.errors().setAppReady(true);
}

} // namespace

class TestResultRouting : public QObject
{
    Q_OBJECT

private slots:
    void routeResult_data();
    void routeResult();
    void editItem_data();
    void editItem();
    void editWithNothingSelectedAsksNothing();
};

void TestResultRouting::routeResult_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("result");
    QTest::addColumn<ResultRouting::Outcome>("outcome");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("clipAfter");
    using O = ResultRouting::Outcome;
    QTest::newRow("same text: no change") << "beta two" << "beta two" << O::NoChange << "no change"
                                          << threeItems << "beta two";
    QTest::newRow("the selected item: list updated")
        << "beta two" << "BETA TWO" << O::ListUpdated << "list updated"
        << QByteArray("alpha\r\nBETA TWO\r\ngamma") << "BETA TWO";
    QTest::newRow("a break in the result is stored as a space")
        << "beta\r\ntwo" << "BETA\r\nTWO" << O::ListUpdated << "list updated"
        << QByteArray("alpha\r\nBETA TWO\r\ngamma") << "BETA TWO";
    QTest::newRow("another text: clipboard only") << "other" << "OTHER" << O::ClipboardOnly << "clipboard only"
                                                  << threeItems << "OTHER";
}

void TestResultRouting::routeResult()
{
    QFETCH(QString, clip);
    QFETCH(QString, result);
    QFETCH(ResultRouting::Outcome, outcome);
    QFETCH(QString, status);
    QFETCH(QByteArray, file);
    QFETCH(QString, clipAfter);
    TestApp t;
    start(t, 1);
    t.clipboard.put(clip);
    const bool matches = t.app.list().compareClipboard().clipboardMatches;
    QCOMPARE(t.app.routing().routeResult(clip, result, matches), outcome);
    QCOMPARE(t.app.feedback().status(), status);
    QCOMPARE(readBytes(t.app.list().listPath()), file);
    QCOMPARE(t.clipboard.held(), clipAfter);
    QCOMPARE(t.app.list().selectedRow(), 1);
    QVERIFY(t.app.errors().appReady());
}

void TestResultRouting::editItem_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("changed") << "beta edited" << "list updated" << QByteArray("alpha\r\nbeta edited\r\ngamma");
    QTest::newRow("same text") << "beta two" << "no change" << threeItems;
    QTest::newRow("cancelled") << "" << "no change" << threeItems;
}

void TestResultRouting::editItem()
{
    QFETCH(QString, answer);
    QFETCH(QString, status);
    QFETCH(QByteArray, file);
    TestApp t;
    start(t, 1);
    t.clipboard.put(QStringLiteral("clip"));
    t.desk.itemAnswers << answer;
    t.app.routing().editItem();
    QCOMPARE(t.desk.itemBoxes.size(), 1);
    QCOMPARE(t.desk.itemBoxes.first().initialText, QStringLiteral("beta two"));
    QCOMPARE(t.app.feedback().status(), status);
    QCOMPARE(readBytes(t.app.list().listPath()), file);
    QCOMPARE(t.app.list().currentItem(), qint16(1));
    // The edit leaves the clipboard alone.
    QCOMPARE(t.clipboard.held(), QStringLiteral("clip"));
    QVERIFY(t.app.errors().appReady());
}

void TestResultRouting::editWithNothingSelectedAsksNothing()
{
    TestApp t;
    openList(t, "");
    t.app.list().listProcess(0, ListOp::Load);
    const QString status = t.app.feedback().status();
    t.app.routing().editItem();
    QVERIFY(t.desk.itemBoxes.isEmpty());
    QCOMPARE(t.app.feedback().status(), status);
}

QTEST_GUILESS_MAIN(TestResultRouting)
#include "tst_resultrouting.moc"
