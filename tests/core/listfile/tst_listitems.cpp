/*
 * Checks the compact storage of a list's items against a plain model that splits the whole file
 * and copies its lines. One table of files is loaded whole, in three pieces cut at all pairs of
 * places, and in a first part with one or two tails appended. Further tests cover who keeps the
 * buffers alive, loading pieces that point into the storage itself, and cutting the start of a
 * long text.
 */
#include "listfile.h"
#include "listitems.h"

#include <QTest>

// The byte storage must give exactly what reading the whole file line by line
// gives: the same items with the same bytes and texts, the same blank lines
// and lines left out, whether it was loaded whole, from pieces cut anywhere,
// or loaded short and given the rest as an appended tail.
class TestListItems : public QObject
{
    Q_OBJECT

private slots:
    void matchesLineReading_data();
    void matchesLineReading();
    void piecesCutAnywhere_data() { matchesLineReading_data(); }
    void piecesCutAnywhere();
    void tailAppendedAnywhere_data() { matchesLineReading_data(); }
    void tailAppendedAnywhere();
    void piecesKeepTheirBuffers();
    void piecesMayPointIntoTheItems();
    void prefixIsTheTextsStart_data();
    void prefixIsTheTextsStart();
};

namespace {

// Small, so that short rows can go past the limit. The model and the storage have to use the same
// number or their answers would not compare.
constexpr int maxLines = 4;

// What the storage should report for a file. The line count includes blank lines, which are not
// items.
struct Expected
{
    QList<QByteArray> items;
    bool blankSeen = false;
    bool hidden = false;
    int lines = 0;
};

Expected reference(const QByteArray &bytes)
{
    Expected e;
    qsizetype rest = 0;
    const QList<QByteArrayView> lines = ListFile::splitLines(bytes, maxLines, &rest);
    for (const QByteArrayView &line : lines) {
        if (line.isEmpty())
            e.blankSeen = true;
        else
            e.items.append(line.toByteArray());
    }
    // Bytes left after the limit mean lines left out, even if what is left is blank. Four lines
    // with a final CR LF hide nothing; one more CR LF does.
    e.hidden = rest < bytes.size();
    e.lines = int(lines.size());
    return e;
}

// A failed QCOMPARE returns from this function alone, not from the test that called it. Loops over
// cuts therefore ask currentTestFailed() afterwards.
void compareWith(const ListItems &got, const Expected &e)
{
    // Compared first, so the indexes below stay within both lists.
    QCOMPARE(got.count(), e.items.size());
    for (int i = 0; i < got.count(); ++i) {
        QCOMPARE(got.bytes(i).toByteArray(), e.items.at(i));
        bool latin1 = false;
        QCOMPARE(got.text(i), ListFile::decodeLine(e.items.at(i), &latin1));
        QCOMPARE(got.isLatin1(i), latin1);
    }
    QCOMPARE(got.blankSeen(), e.blankSeen);
    QCOMPARE(got.hiddenLines(), e.hidden);
    QCOMPARE(got.lineCount(), e.lines);
}

} // namespace

void TestListItems::matchesLineReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one item") << QByteArray("one");
    QTest::newRow("crlf between") << QByteArray("a\r\nbc\r\nd");
    QTest::newRow("final crlf") << QByteArray("a\r\nb\r\n");
    QTest::newRow("final lone cr") << QByteArray("a\r\nb\r");
    QTest::newRow("lone crs") << QByteArray("a\rb\rc");
    QTest::newRow("lone lf ends a line") << QByteArray("a\nb\r\nc\n");
    QTest::newRow("lf lines") << QByteArray("alpha\nbeta\ngamma\n");
    QTest::newRow("lf cr and crlf lf") << QByteArray("a\n\rb\r\n\nc");
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb");
    QTest::newRow("blank lines") << QByteArray("a\r\n\r\nb\r\n\r\n");
    QTest::newRow("only blanks") << QByteArray("\r\n\r\n\r");
    QTest::newRow("lines past the limit") << QByteArray("a\r\nb\r\nc\r\nd\r\ne\r\nf");
    QTest::newRow("limit then crlf") << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("limit then blank") << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\n");
    // The blank line uses one of the four places: "a", "c" and "d" are items and "e" is left out.
    QTest::newRow("blank among the limit") << QByteArray("a\r\n\r\nc\r\nd\r\ne");
    QTest::newRow("utf-8 and latin-1") << QByteArray("gr\xc3\xbc\xc3\x9f\r\ngr\xfc\xdf\r\n\xef\xbb\xbf" "bom");
    QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80x\r\ny");
    QTest::newRow("nul bytes") << QByteArray("a\0b\r\n\0", 6);
}

void TestListItems::matchesLineReading()
{
    QFETCH(QByteArray, bytes);
    ListItems items(maxLines);
    items.load(bytes);
    compareWith(items, reference(bytes));
}

void TestListItems::piecesCutAnywhere()
{
    QFETCH(QByteArray, bytes);
    const Expected e = reference(bytes);
    // Takes all pairs of cuts with a not after b, so pieces may be empty. A file of 3 bytes gives
    // 10 ways to cut it.
    for (qsizetype a = 0; a <= bytes.size(); ++a) {
        for (qsizetype b = a; b <= bytes.size(); ++b) {
            // Each piece in a buffer of its own, with bytes around it that
            // must not leak into the lines.
            QList<QByteArray> owners{"<" + bytes.left(a) + ">", "<" + bytes.mid(a, b - a) + ">",
                                     "<" + bytes.mid(b) + ">"};
            ByteSlices pieces;
            for (const QByteArray &o : owners)
                pieces.append(QByteArrayView(o).sliced(1, o.size() - 2));
            ListItems items(maxLines);
            items.load(pieces, owners);
            compareWith(items, e);
            if (QTest::currentTestFailed())
                qWarning("cut at %lld and %lld", qlonglong(a), qlonglong(b));
        }
    }
}

void TestListItems::tailAppendedAnywhere()
{
    QFETCH(QByteArray, bytes);
    const Expected e = reference(bytes);
    for (qsizetype k = 0; k <= bytes.size(); ++k) {
      // A buffer with room takes the tail in place and stays the whole;
      // one without keeps the tail apart.
      for (const bool room : {false, true}) {
        QByteArray first;
        // With room, the 16 spare bytes let the whole tail fit behind the first part without a new
        // buffer.
        first.reserve(room ? bytes.size() + 16 : k);
        first.append(bytes.left(k));
        ListItems items(maxLines);
        items.load(first);
        // Gives up the test's own hold on the buffer. A QByteArray that is shared copies itself
        // before it is changed, so the tail could not go in place while this one still held it.
        first = QByteArray();
        if (!items.appendTail(bytes.mid(k))) {
            // Refused only when the first part already had lines left out.
            QVERIFY(reference(bytes.left(k)).hidden);
            continue;
        }
        compareWith(items, e);
        if (QTest::currentTestFailed())
            qWarning("tail from %lld, %s", qlonglong(k), room ? "with room" : "without room");
        if (room || k == bytes.size())
            QCOMPARE(items.wholeBytes() ? *items.wholeBytes() : QByteArray("<none>"), bytes);
        else
            QVERIFY(!items.wholeBytes());
      }
        // And a second tail after the first.
        ListItems twice(maxLines);
        twice.load(bytes.left(k / 2));
        // For k = 5 the parts are bytes 0 to 1, 2 to 4, and the rest. A refused tail ends the
        // chain, and then there is nothing to compare.
        if (twice.appendTail(bytes.mid(k / 2, k - k / 2)) && twice.appendTail(bytes.mid(k)))
            compareWith(twice, e);
    }
}

void TestListItems::piecesKeepTheirBuffers()
{
    // The items point into the owners, which the storage keeps alive.
    ListItems items(maxLines);
    {
        QList<QByteArray> owners{QByteArray("first\r\nsecond"), QByteArray("third")};
        // The line end between the two buffers is a string literal, which lives as long as the
        // program and needs no owner.
        const ByteSlices pieces{QByteArrayView(owners[0]), QByteArrayView("\r\n"), QByteArrayView(owners[1])};
        items.load(pieces, owners);
    }
    QCOMPARE(items.count(), 3);
    QCOMPARE(items.text(0), QStringLiteral("first"));
    QCOMPARE(items.text(1), QStringLiteral("second"));
    QCOMPARE(items.text(2), QStringLiteral("third"));
}

void TestListItems::piecesMayPointIntoTheItems()
{
    // A new order of the loaded items, as a sort writes it: the pieces point
    // into the table itself and into no buffer given.
    ListItems items(maxLines);
    items.load(QByteArray("first\r\nsecond\r\ngr\xfc\xdf"));
    const ByteSlices pieces{items.bytes(2), QByteArrayView("\r\n"), items.bytes(0), QByteArrayView("\r\n"),
                            items.bytes(1)};
    // The views point into the very storage that is being replaced, and no owner is passed. The
    // old bytes must therefore stay alive until the new table is made.
    items.load(pieces, {});
    QCOMPARE(items.count(), 3);
    QCOMPARE(items.bytes(0).toByteArray(), QByteArray("gr\xfc\xdf"));
    // The encoding belongs to the item and moves with it from last place to first.
    QVERIFY(items.isLatin1(0));
    QCOMPARE(items.text(1), QStringLiteral("first"));
    QCOMPARE(items.text(2), QStringLiteral("second"));
    QVERIFY(!items.blankSeen());
    // The tail starts with the CR LF that ends the third item, so "second" stays as it is and
    // "fourth" becomes a new item.
    QVERIFY(items.appendTail("\r\nfourth"));
    QCOMPARE(items.count(), 4);
    QCOMPARE(items.text(2), QStringLiteral("second"));
    QCOMPARE(items.text(3), QStringLiteral("fourth"));
}

void TestListItems::prefixIsTheTextsStart_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("length");
    QTest::newRow("short ascii") << QByteArray("abc") << 10;
    // The length counts UTF-16 units of the decoded text, not bytes. For the three-byte characters
    // below, 1000 units take 3000 bytes.
    QTest::newRow("long ascii") << QByteArray(5000, 'x') << 1000;
    QTest::newRow("long latin-1") << QByteArray(3000, '\xe9') << 1000;
    QByteArray threeBytes;
    for (int i = 0; i < 2000; ++i)
        threeBytes += "\xe2\x82\xac";
    QTest::newRow("three-byte characters") << threeBytes << 1000;
    QByteArray pairs;
    for (int i = 0; i < 1500; ++i)
        pairs += "\xf0\x9f\x98\x80";
    // 999 units are 499 pairs and half of another. The half is left off, so the prefix is 998
    // long.
    QTest::newRow("surrogate pairs, odd cut") << pairs << 999;
    QTest::newRow("surrogate pairs, even cut") << pairs << 1000;
    // The one byte that makes the line Latin-1 lies at 5000, far beyond the part asked for.
    QTest::newRow("latin-1 far on") << QByteArray(5000, 'y') + "\xff" << 1000;
    // The mark counts as one character, so 999 letters follow it.
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf") + QByteArray(2000, 'z') << 1000;
}

void TestListItems::prefixIsTheTextsStart()
{
    QFETCH(QByteArray, line);
    QFETCH(int, length);
    ListItems items(maxLines);
    items.load(line);
    const QString whole = ListFile::decodeLine(line);
    QString expected = whole.left(length);
    // A cut can split a pair only when the text reaches the full length. A shorter text is whole,
    // and the size test also keeps back() from an empty one.
    if (expected.size() == length && expected.back().isHighSurrogate())
        expected.chop(1);
    QCOMPARE(items.prefix(0, length), expected);
}

QTEST_GUILESS_MAIN(TestListItems)
#include "tst_listitems.moc"
