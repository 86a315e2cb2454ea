/*
 * Checks the merge on plain bytes, without files or a running program. ConflictMerge::merge takes
 * the content of a list and of its copy, and returns the merged content with the number of items
 * added. The list's bytes come first and unchanged, followed by the copy's items that the list
 * lacks, in the copy's order. Repeats are matched one against one, so the result holds an item as
 * often as the side that has it more often. Most inputs are rows of one table, and two larger
 * cases are built in code.
 */
#include "conflictmerge.h"

#include "listfile.h"

#include <QTest>

namespace {

// Items written as a list file holds them.
QByteArray lines(const QList<QByteArray> &items)
{
    // Puts no line end after the last item, so rows that need one, or a lone CR or LF, are written
    // as raw bytes.
    return items.join("\r\n");
}

} // namespace

class TestConflictMerge : public QObject
{
    Q_OBJECT

private slots:
    void merge_data();
    void merge();
    void listPast1000LinesKeepsEveryLine();
    void hugeCopy();
};

void TestConflictMerge::merge_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QByteArray>("merged");
    QTest::addColumn<int>("added");

    QTest::newRow("disjoint items: the copy's follow in its order")
        << lines({"a", "b"}) << lines({"y", "x"}) << lines({"a", "b", "y", "x"}) << 2;
    QTest::newRow("shared items are not repeated")
        << lines({"a", "b", "c"}) << lines({"a", "b", "x"}) << lines({"a", "b", "c", "x"}) << 1;
    QTest::newRow("the same list: nothing added") << lines({"a", "b"}) << lines({"a", "b"}) << lines({"a", "b"}) << 0;
    QTest::newRow("erased here, still in the copy: it comes back")
        << lines({"a", "c"}) << lines({"a", "b", "c"}) << lines({"a", "c", "b"}) << 1;
    QTest::newRow("erased in the copy: the list keeps it")
        << lines({"a", "b", "c"}) << lines({"a", "c"}) << lines({"a", "b", "c"}) << 0;
    // The x in the list accounts for the first x of the copy and the second one is left over.
    // Testing merely whether the list contains x would add nothing.
    QTest::newRow("a repeat the list lacks is added once")
        << lines({"a", "x"}) << lines({"x", "a", "x"}) << lines({"a", "x", "x"}) << 1;
    QTest::newRow("repeats the list lacks are all added")
        << lines({"a"}) << lines({"x", "x", "x"}) << lines({"a", "x", "x", "x"}) << 3;
    // The copy holds a once and the list three times. The surplus on the list's side is kept, and
    // nothing is added.
    QTest::newRow("the list's repeats stay")
        << lines({"a", "a", "a"}) << lines({"a"}) << lines({"a", "a", "a"}) << 0;
    QTest::newRow("reordered copy adds nothing")
        << lines({"a", "b", "c"}) << lines({"c", "a", "b"}) << lines({"a", "b", "c"}) << 0;
    // No separator goes before the first added item when the list is empty; otherwise the result
    // would begin with a blank line.
    QTest::newRow("empty list") << QByteArray() << lines({"x", "y"}) << lines({"x", "y"}) << 2;
    QTest::newRow("empty copy") << lines({"a"}) << QByteArray() << lines({"a"}) << 0;
    // The line end already there serves as the separator. A CR LF is put in between just when the
    // list's last line has none.
    QTest::newRow("list ending in a line end gets no blank line")
        << QByteArray("a\r\n") << QByteArray("x") << QByteArray("a\r\nx") << 1;
    QTest::newRow("list ending in a lone CR") << QByteArray("a\r") << QByteArray("x") << QByteArray("a\rx") << 1;
    QTest::newRow("list of blank lines only") << QByteArray("\r\n\r\n") << QByteArray("x") << QByteArray("\r\n\r\nx")
                                              << 1;
    // The blank line in the middle of the list is left in place, while blank lines in a copy are
    // dropped, as the next row shows.
    QTest::newRow("list's own blank lines stay for the cleanse")
        << QByteArray("a\r\n\r\nb") << QByteArray("b\r\nx") << QByteArray("a\r\n\r\nb\r\nx") << 1;
    QTest::newRow("copy's blank lines and final line end are no items")
        << lines({"a"}) << QByteArray("\r\n\r\nx\r\n\r\ny\r\n") << lines({"a", "x", "y"}) << 2;
    // Lone CR and lone LF split the copy into items too, but the added items are joined with CR LF
    // whatever the copy used.
    QTest::newRow("copy with lone CR line ends")
        << lines({"a"}) << QByteArray("a\rx\ry") << lines({"a", "x", "y"}) << 2;
    QTest::newRow("copy with lone LF line ends")
        << lines({"a"}) << QByteArray("a\nb\n") << lines({"a", "b"}) << 1;
    QTest::newRow("list ending in a lone LF gets no blank line")
        << QByteArray("a\n") << QByteArray("x") << QByteArray("a\nx") << 1;
    QTest::newRow("items compare exactly: case and spaces")
        << lines({"a", "b"}) << lines({"A", "b ", " b"}) << lines({"a", "b", "A", "b ", " b"}) << 3;
    // The length 2 is needed because the item starts with a NUL, and the expected 12 bytes contain
    // it as well. Decoding to text and back would replace bytes such as 0xff and fail this row.
    QTest::newRow("bytes that are not UTF-8 compare and stay as they are")
        << lines({"caf\xe9"}) << lines({"caf\xe9", "\xff\xfe", QByteArray("\0x", 2)})
        << QByteArray("caf\xe9\r\n\xff\xfe\r\n\0x", 12) << 2;
    QTest::newRow("a copy of one long line")
        << lines({"a"}) << QByteArray(300000, 'z') << (lines({"a"}) + "\r\n" + QByteArray(300000, 'z')) << 1;
}

void TestConflictMerge::merge()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, copy);
    QFETCH(QByteArray, merged);
    QFETCH(int, added);
    const ConflictMerge::Result result = ConflictMerge::merge(list, copy);
    QCOMPARE(result.content, merged);
    QCOMPARE(result.added, added);
    // Merging the same copy again adds nothing: a merge that a kill cut off
    // after the list was written, before the copy was removed, is harmless.
    const ConflictMerge::Result again = ConflictMerge::merge(result.content, copy);
    QCOMPARE(again.content, merged);
    QCOMPARE(again.added, 0);
}

void TestConflictMerge::listPast1000LinesKeepsEveryLine()
{
    // The list file holds 1200 items, the copy the same 1200 and 3 more: the
    // lines after the first 1000 count as the list's as well, and the new
    // items go after all of them.
    QList<QByteArray> items;
    for (int i = 0; i < 1200; ++i)
        items.append("item " + QByteArray::number(i));
    const QByteArray list = lines(items);
    QList<QByteArray> copyItems = items;
    copyItems.insert(500, "new in the middle");
    copyItems.append({"new at the end", "item 1100"});
    const ConflictMerge::Result result = ConflictMerge::merge(list, lines(copyItems));
    // If the first 1000 lines alone counted as the list's, 203 of the copy's 1203 lines would be
    // added instead of 3.
    QCOMPARE(result.added, 3);
    QCOMPARE(result.content, list + "\r\nnew in the middle\r\nnew at the end\r\nitem 1100");
    QCOMPARE(ListFile::splitLines(result.content).size(), 1203);
}

void TestConflictMerge::hugeCopy()
{
    // 200000 lines, half of them in the list: only the other half is added,
    // in the copy's order.
    QList<QByteArray> listItems;
    QList<QByteArray> copyItems;
    for (int i = 0; i < 200000; ++i) {
        copyItems.append("line " + QByteArray::number(i));
        // The list gets the even numbers, so the odd ones are left to add, spread evenly through
        // the copy.
        if (i % 2 == 0)
            listItems.append(copyItems.last());
    }
    const ConflictMerge::Result result = ConflictMerge::merge(lines(listItems), lines(copyItems));
    QCOMPARE(result.added, 100000);
    // The views point into result.content, which has to stay alive and unchanged while they are
    // read.
    const QList<QByteArrayView> out = ListFile::splitLines(result.content);
    QCOMPARE(out.size(), 200000);
    // Indexes 0 to 99999 are the list's own even lines, so index 100000 is the first added one,
    // the lowest odd number.
    QCOMPARE(out.at(100000), QByteArrayView("line 1"));
    QCOMPARE(out.last(), QByteArrayView("line 199999"));
}

QTEST_GUILESS_MAIN(TestConflictMerge)
#include "tst_conflictmerge.moc"
