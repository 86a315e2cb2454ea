#include "neighbourplan.h"

#include <QStringList>
#include <QTest>

namespace {

// A list of `rows` items "i0".."i<rows-1>" in file order.
QStringList items(int rows)
{
    QStringList out;
    for (int i = 0; i < rows; ++i)
        out.append(QStringLiteral("i%1").arg(i));
    return out;
}

// The items as the rows show them.
QStringList displayed(const QStringList &file, bool invert)
{
    QStringList out = file;
    if (invert)
        std::reverse(out.begin(), out.end());
    return out;
}

int rowOf(int index, int rows, bool invert)
{
    return invert ? rows - 1 - index : index;
}

} // namespace

class TestNeighbourPlan : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void movesShiftTheSelectedRow_data();
    void movesShiftTheSelectedRow();
    void mergesJoinTheDisplayedNeighbour_data();
    void mergesJoinTheDisplayedNeighbour();
    void compareTakesTheRowBelow_data();
    void compareTakesTheRowBelow();
    void compareMessage_data();
    void compareMessage();
};

enum class Op { MoveUp, MoveDown, MergePrior, MergeNext, Compare };
Q_DECLARE_METATYPE(Op)

void TestNeighbourPlan::refusals_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("message");
    const QString notSelected = QStringLiteral("Item not selected");
    QTest::newRow("move up, none selected") << Op::MoveUp << -1 << 3 << notSelected;
    QTest::newRow("move up, row past the end") << Op::MoveUp << 3 << 3 << notSelected;
    QTest::newRow("move up, top row") << Op::MoveUp << 0 << 3 << QStringLiteral("Item cannot be moved up");
    QTest::newRow("move up, one item") << Op::MoveUp << 0 << 1 << QStringLiteral("Item cannot be moved up");
    QTest::newRow("move up, empty list") << Op::MoveUp << -1 << 0 << notSelected;
    QTest::newRow("move down, none selected") << Op::MoveDown << -1 << 3 << notSelected;
    QTest::newRow("move down, bottom row") << Op::MoveDown << 2 << 3 << QStringLiteral("Item cannot be moved down");
    QTest::newRow("move down, one item") << Op::MoveDown << 0 << 1 << QStringLiteral("Item cannot be moved down");
    QTest::newRow("merge prior, empty list") << Op::MergePrior << -1 << 0 << QStringLiteral("Nothing to merge");
    QTest::newRow("merge prior, none selected") << Op::MergePrior << -1 << 3 << QStringLiteral("No item selected");
    QTest::newRow("merge prior, top row") << Op::MergePrior << 0 << 3 << QStringLiteral("No item prior");
    QTest::newRow("merge next, empty list") << Op::MergeNext << -1 << 0 << QStringLiteral("Nothing to merge");
    QTest::newRow("merge next, none selected") << Op::MergeNext << 5 << 3 << QStringLiteral("No item selected");
    QTest::newRow("merge next, bottom row") << Op::MergeNext << 2 << 3 << QStringLiteral("No item following");
    QTest::newRow("compare, none selected") << Op::Compare << -1 << 3 << notSelected;
    QTest::newRow("compare, bottom row") << Op::Compare << 2 << 3 << QStringLiteral("No item following");
    QTest::newRow("compare, one item") << Op::Compare << 0 << 1 << QStringLiteral("No item following");
}

void TestNeighbourPlan::refusals()
{
    QFETCH(Op, op);
    QFETCH(int, row);
    QFETCH(int, rows);
    QFETCH(QString, message);
    // Refusals depend on the rows alone, so both orders give the same.
    for (bool invert : {false, true}) {
        QString refusal;
        switch (op) {
        case Op::MoveUp:
            refusal = NeighbourPlan::moveUp(row, rows, invert).refusal;
            break;
        case Op::MoveDown:
            refusal = NeighbourPlan::moveDown(row, rows, invert).refusal;
            break;
        case Op::MergePrior:
            refusal = NeighbourPlan::mergePrior(row, rows, invert).refusal;
            break;
        case Op::MergeNext:
            refusal = NeighbourPlan::mergeNext(row, rows, invert).refusal;
            break;
        case Op::Compare:
            refusal = NeighbourPlan::compare(row, rows, invert).refusal;
            break;
        }
        QCOMPARE(refusal, message);
    }
}

void TestNeighbourPlan::movesShiftTheSelectedRow_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("invert");
    QTest::newRow("up") << true << false;
    QTest::newRow("down") << false << false;
    QTest::newRow("up, inverted") << true << true;
    QTest::newRow("down, inverted") << false << true;
}

void TestNeighbourPlan::movesShiftTheSelectedRow()
{
    // Every row of lists of 2..5 items: swapping the planned pair in the file
    // and reloading at the planned index shows the selected item one row
    // higher (lower), still selected, the neighbour in its old row.
    QFETCH(bool, up);
    QFETCH(bool, invert);
    for (int rows = 2; rows <= 5; ++rows) {
        const int firstRow = up ? 1 : 0;
        const int lastRow = up ? rows - 1 : rows - 2;
        for (int row = firstRow; row <= lastRow; ++row) {
            const NeighbourPlan::Move m = up ? NeighbourPlan::moveUp(row, rows, invert)
                                             : NeighbourPlan::moveDown(row, rows, invert);
            QVERIFY2(m.refusal.isEmpty(), qPrintable(m.refusal));
            QStringList file = items(rows);
            const QStringList before = displayed(file, invert);
            QCOMPARE(file.at(m.current), before.at(row));
            QVERIFY(m.swapAt >= 0 && m.swapAt + 1 < rows);
            file.swapItemsAt(m.swapAt, m.swapAt + 1);
            const int target = up ? row - 1 : row + 1;
            QStringList expected = before;
            expected.swapItemsAt(row, target);
            QCOMPARE(displayed(file, invert), expected);
            QCOMPARE(rowOf(m.loadAt, rows, invert), target);
            QCOMPARE(file.at(m.loadAt), before.at(row));
        }
    }
}

void TestNeighbourPlan::mergesJoinTheDisplayedNeighbour_data()
{
    QTest::addColumn<bool>("prior");
    QTest::addColumn<bool>("invert");
    QTest::newRow("prior") << true << false;
    QTest::newRow("next") << false << false;
    QTest::newRow("prior, inverted") << true << true;
    QTest::newRow("next, inverted") << false << true;
}

void TestNeighbourPlan::mergesJoinTheDisplayedNeighbour()
{
    // Appending the absorbed item to the selected one, erasing the absorbed
    // item and reloading at the planned index shows one row fewer, the
    // merged item selected where the pair stood, made of the selected text,
    // three spaces and the neighbour's text.
    QFETCH(bool, prior);
    QFETCH(bool, invert);
    for (int rows = 2; rows <= 5; ++rows) {
        const int firstRow = prior ? 1 : 0;
        const int lastRow = prior ? rows - 1 : rows - 2;
        for (int row = firstRow; row <= lastRow; ++row) {
            const NeighbourPlan::Merge m = prior ? NeighbourPlan::mergePrior(row, rows, invert)
                                                 : NeighbourPlan::mergeNext(row, rows, invert);
            QVERIFY2(m.refusal.isEmpty(), qPrintable(m.refusal));
            QStringList file = items(rows);
            const QStringList before = displayed(file, invert);
            const int neighbourRow = prior ? row - 1 : row + 1;
            QCOMPARE(file.at(m.current), before.at(row));
            QCOMPARE(file.at(m.absorbed), before.at(neighbourRow));
            const QString merged = before.at(row) + NeighbourPlan::mergeJoint() + before.at(neighbourRow);
            file[m.current] = file.at(m.current) + NeighbourPlan::mergeJoint() + file.at(m.absorbed);
            file.removeAt(m.absorbed);
            QStringList expected = before;
            expected[row] = merged;
            expected.removeAt(neighbourRow);
            QCOMPARE(displayed(file, invert), expected);
            QCOMPARE(file.at(m.loadAt), merged);
            QCOMPARE(rowOf(m.loadAt, rows - 1, invert), std::min(row, neighbourRow));
        }
    }
    QCOMPARE(NeighbourPlan::mergeJoint(), QStringLiteral("   "));
}

void TestNeighbourPlan::compareTakesTheRowBelow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("other");
    QTest::newRow("normal") << 2 << 5 << false << 2 << 3;
    QTest::newRow("normal, top") << 0 << 2 << false << 0 << 1;
    QTest::newRow("inverted: item 5 against item 4") << 0 << 5 << true << 4 << 3;
    QTest::newRow("inverted, above the bottom") << 3 << 5 << true << 1 << 0;
}

void TestNeighbourPlan::compareTakesTheRowBelow()
{
    QFETCH(int, row);
    QFETCH(int, rows);
    QFETCH(bool, invert);
    QFETCH(int, current);
    QFETCH(int, other);
    const NeighbourPlan::Compare c = NeighbourPlan::compare(row, rows, invert);
    QVERIFY(c.refusal.isEmpty());
    QCOMPARE(int(c.current), current);
    QCOMPARE(int(c.other), other);
}

void TestNeighbourPlan::compareMessage_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("other");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<QString>("message");
    QTest::newRow("equal") << 2 << 3 << true << QStringLiteral("item 3  matches item 4");
    QTest::newRow("different") << 4 << 3 << false << QStringLiteral("item 5  does not match item 4");
    QTest::newRow("large numbers") << 998 << 999 << true << QStringLiteral("item 999  matches item 1000");
}

void TestNeighbourPlan::compareMessage()
{
    QFETCH(int, current);
    QFETCH(int, other);
    QFETCH(bool, equal);
    QFETCH(QString, message);
    QCOMPARE(NeighbourPlan::compareMessage(qint16(current), qint16(other), equal), message);
}

QTEST_GUILESS_MAIN(TestNeighbourPlan)
#include "tst_neighbourplan.moc"
