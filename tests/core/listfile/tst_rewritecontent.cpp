// The list store's rewrite computations (the cleanse and the new order), as
// pure functions of a list file's bytes.
#include "listfile.h"
#include "rewritecontent.h"

#include <QTest>

namespace {

// Joins the pieces into one array that owns its bytes, so a test can compare the whole file. The
// pieces are views, so the old bytes must still be alive when this runs.
QByteArray bytesOf(const ListContent &out)
{
    QByteArray all;
    for (const QByteArrayView &piece : out.pieces())
        all += piece;
    return all;
}

} // namespace

class TestRewriteContent : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first to fill the table, then runs the slot of the
    // same name once for each row.
    void withoutBlankLines_data();
    void withoutBlankLines();
    void inOrder_data();
    void inOrder();
    void keptLinesAreNotCopied();
};

void TestRewriteContent::withoutBlankLines_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("blank lines inside") << QByteArray("a\r\n\r\nb\r\n\r\n\r\nc") << QByteArray("a\r\nb\r\nc");
    QTest::newRow("blank lines at both ends") << QByteArray("\r\na\r\nb\r\n\r\n") << QByteArray("a\r\nb");
    // The first CR ends "a" and the second ends an empty line, which goes. The rest is joined with
    // CR LF, although the old file has none.
    QTest::newRow("a lone CR ends a line") << QByteArray("a\r\rb") << QByteArray("a\r\nb");
    QTest::newRow("a lone LF ends a line") << QByteArray("a\nb\r\n\r\nc\n") << QByteArray("a\r\nb\r\nc");
    QTest::newRow("spaces are an item") << QByteArray("a\r\n  \r\n\r\nb") << QByteArray("a\r\n  \r\nb");
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n") << QByteArray("");
    QByteArray many;
    for (int i = 0; i < 1100; ++i)
        many += "x" + QByteArray::number(i) + "\r\n\r\n";
    QByteArray manyClean;
    // The line break goes before each item but the first, so the expected file has none at its
    // end.
    for (int i = 0; i < 1100; ++i)
        manyClean += (i ? "\r\nx" : "x") + QByteArray::number(i);
    QTest::newRow("every line, also beyond those a load examines") << many << manyClean;
}

void TestRewriteContent::withoutBlankLines()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, expected);
    ListContent out(old);
    RewriteContent::withoutBlankLines(old, out);
    QCOMPARE(bytesOf(out), expected);
    // ListFile has its own call for the same job, and the two must agree byte for byte.
    QCOMPARE(bytesOf(out), ListFile::withoutBlankLines(old));
}

void TestRewriteContent::inOrder_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<int>("loadedLines");
    QTest::addColumn<QList<qint16>>("order");
    QTest::addColumn<int>("current");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("newCurrent");

    const QByteArray abcdFile("a\r\nb\r\nc\r\nd");
    // A -1 is a gap and is skipped, so 3, 1, 0, 2 writes d, b, a, c. The current item 1 is b, now
    // the second one written, so its new index is 1.
    QTest::newRow("gaps in the order") << abcdFile << 1000
                                       << QList<qint16>{3, -1, -1, 1, -1, 0, 2} << 1
                                       << QByteArray("d\r\nb\r\na\r\nc") << 1;
    // c and d are loaded but not named in the order, so they are dropped. The current index 3 has
    // no new place and comes back unchanged.
    QTest::newRow("current not in the order") << abcdFile << 1000
                                              << QList<qint16>{0, 1} << 3 << QByteArray("a\r\nb") << 3;
    QTest::newRow("lines beyond the loaded ones kept, blank ones not")
        << QByteArray("b\r\na\r\nlater\r\n\r\nlast") << 2
        << QList<qint16>{1, 0} << 0 << QByteArray("a\r\nb\r\nlater\r\nlast") << 1;
    QTest::newRow("Latin-1 items stay Latin-1")
        << QByteArray("caf\xe9\r\nb") << 1000 << QList<qint16>{1, 0} << 0 << QByteArray("b\r\ncaf\xe9") << 1;
    // Index 7 has no item among the four, so c is the first one written and gets 0: the new index
    // counts written items, not places in the order.
    QTest::newRow("an index beyond the items writes nothing")
        << abcdFile << 1000 << QList<qint16>{7, 2} << 2 << QByteArray("c") << 0;
}

void TestRewriteContent::inOrder()
{
    QFETCH(QByteArray, old);
    QFETCH(int, loadedLines);
    QFETCH(QList<qint16>, order);
    QFETCH(int, current);
    QFETCH(QByteArray, expected);
    QFETCH(int, newCurrent);

    // The items as a load of `old` holds them.
    ListItems items(loadedLines);
    items.load(old);
    ListContent out(old);
    const qint16 moved = RewriteContent::inOrder(old, loadedLines, items, order, qint16(current), out);
    QCOMPARE(bytesOf(out), expected);
    QCOMPARE(int(moved), newCurrent);
}

void TestRewriteContent::keptLinesAreNotCopied()
{
    // Lines kept as they are point into the old bytes: a run of them is one piece.
    const QByteArray old("a\r\nb\r\nc\r\n\r\nd\r\ne");
    ListContent out(old);
    RewriteContent::withoutBlankLines(old, out);
    QCOMPARE(out.pieces().size(), qsizetype(3)); // "a..c", the line break, "d..e"
    QCOMPARE(out.pieces().first().data(), old.constData());
}

QTEST_GUILESS_MAIN(TestRewriteContent)
#include "tst_rewritecontent.moc"
