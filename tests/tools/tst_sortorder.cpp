/*
 * Checks sortWordKey, sortWordKeys and sortOrder against tables of hand-written cases and against
 * a slow reference order on random lists. Items are ranked by the keys of their words, one word
 * per pass, and a later word counts only while the pass before it left a tie. The reference,
 * orderByPasses, takes its keys from sortWordKey itself, so the random comparison covers the
 * ordering while the key rules rest on the wordKey table. Both orders are lists of item indexes
 * with -1 in unused slots, which inOrder turns back into texts.
 */
#include "sortorder.h"

#include <QRandomGenerator>
#include <QTest>

// QtTest pairs slots by name: one ending in _data fills the table, and the slot without that
// ending runs once per row. The two names must change together.
class TestSortOrder : public QObject
{
    Q_OBJECT

private slots:
    void wordKey_data();
    void wordKey();
    void wordKeysAgreeWithWordKey();
    void order_data();
    void order();
    void emptyList();
    void thousandDistinctWords();
    void sameAsPassesOnRandomLists_data();
    void sameAsPassesOnRandomLists();
};

namespace {

// The passes as first written: each pass ranks every item's key of one word by
// repeatedly taking the greatest remaining key, then the order takes the
// greatest composite key again and again. Quadratic; kept here only to check
// the program's order against it.
QList<qint16> orderByPasses(const QStringList &texts, bool invertOrder)
{
    // For an empty list this is -1, so no loop over the items runs and the result holds nothing
    // but -1.
    const int last = int(texts.size()) - 1;
    QStringList composite(texts.size());
    int pass = 0;
    bool tie = true;
    // The pass number is raised inside the loop, so passes 1 to 11 can run and a twelfth word is
    // never read.
    while (pass <= 10 && tie) {
        ++pass;
        QStringList keys;
        for (const QString &text : texts) {
            const QString key = sortWordKey(text, pass);
            // A missing key becomes one space, which sorts below letters and digits and so puts
            // the item ahead of those with a key. It also differs from the empty previous, so the
            // first item taken opens rank 1.
            keys << (key.isEmpty() ? QStringLiteral(" ") : key);
        }
        int rank = 0;
        tie = false;
        QString previous;
        QList<bool> taken(texts.size(), false);
        QStringList rankText(texts.size());
        for (int round = 0; round <= last; ++round) {
            int greatest = -1;
            for (int i = 0; i <= last; ++i) {
                if (!taken[i] && (greatest < 0 || keys[i] > keys[greatest]))
                    greatest = i;
            }
            // Equal keys share a rank and the greatest key gets the lowest number: keys b, a, b
            // get ranks 1, 2, 1.
            if (keys[greatest] != previous) {
                ++rank;
                previous = keys[greatest];
            } else if (keys[greatest] > QStringLiteral(" ")) {
                // Two missing keys are equal too, but they do not count as a tie and so cannot
                // call for another pass.
                tie = true;
            }
            // Leading zeros make text order agree with number order and keep the composites
            // equally long; this holds up to rank 9999.
            rankText[greatest] = QStringLiteral("%1").arg(rank, 4, 10, QLatin1Char('0'));
            taken[greatest] = true;
        }
        for (int i = 0; i <= last; ++i)
            composite[i] = pass == 1 ? rankText[i] : composite[i] + rankText[i];
    }

    // The size does not depend on the number of texts, and slots past the last item stay -1. There
    // must be room for every text, as the writes below go by item index.
    QList<qint16> order(writeOrderSize, qint16(-1));
    QList<bool> taken(texts.size(), false);
    for (int k = 0;; ++k) {
        int greatest = -1;
        for (int i = 0; i <= last; ++i) {
            // Smaller keys have higher ranks, so the greatest composite belongs to the item that
            // comes first: a with 0002 goes before b with 0001. The strict comparison picks the
            // earliest of equal composites, which keeps ties in file order.
            if (!taken[i] && (greatest < 0 || composite[i] > composite[greatest]))
                greatest = i;
        }
        if (greatest < 0)
            break;
        taken[greatest] = true;
        // Inverted, the slots are filled from the last item's place downwards: 2, 1, 0 for three
        // items.
        order[invertOrder ? last - k : k] = qint16(greatest);
    }
    return order;
}

QStringList inOrder(const QStringList &texts, const QList<qint16> &order)
{
    QStringList result;
    for (qint16 k : order) {
        if (k >= 0)
            result << texts.at(k);
    }
    return result;
}

QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

// A random word from a small stock, so that keys repeat and the passes go on;
// with case, punctuation, digits and words that have no key at all.
QString randomWord(QRandomGenerator &random)
{
    static const QStringList stock{
        "a", "A", "b", "ab", "a-b", "don't", "dont", "item10", "item9", "item", "10th", "2nd",
        "first", "!!", "--", "x", "X.", "\"q\"", QString::fromUtf8("\xc3\xa9t\xc3\xa9"), "z9", "0", "00",
    };
    // About one word in eight is built from 1 to 40 single characters, so it can run past the cut
    // at 30 or have no key at all.
    if (random.bounded(8) == 0) {
        QString w;
        const int length = 1 + random.bounded(40);
        for (int i = 0; i < length; ++i)
            w += QChar(u"aAbB0!zZ9-"[random.bounded(10)]);
        return w;
    }
    return stock.at(random.bounded(int(stock.size())));
}

QString randomItem(QRandomGenerator &random, int maxWords)
{
    // The upper bound is exclusive, so 0 to maxWords words are drawn; with 0 the item is empty or
    // a single space.
    const int words = random.bounded(maxWords + 1);
    QString text;
    if (random.bounded(4) == 0)
        text += QLatin1Char(' ');
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            text += random.bounded(5) == 0 ? QStringLiteral(" \t ") : QStringLiteral(" ");
        text += randomWord(random);
    }
    return text;
}

} // namespace

void TestSortOrder::wordKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("key");
    QTest::newRow("first word lower-cased") << "Hello World" << 1 << "hello";
    QTest::newRow("second word") << "Hello World" << 2 << "world";
    QTest::newRow("no third word") << "Hello World" << 3 << "";
    QTest::newRow("punctuation dropped") << "don't stop" << 1 << "dont";
    QTest::newRow("a word without key characters") << "!! x" << 1 << "";
    QTest::newRow("tabs separate words") << "a\tb" << 2 << "b";
    QTest::newRow("runs of separators") << "  a \t  b  " << 2 << "b";
    QTest::newRow("leading separators") << " \t a" << 1 << "a";
    QTest::newRow("digits kept") << "Item10" << 1 << "item10";
    QTest::newRow("cut at 30") << QString(40, QLatin1Char('K')) + " b" << 1 << QString(30, QLatin1Char('k'));
    // The hyphens use up none of the 30 places: 26 letters and the digits 0 to 3 fill them.
    QTest::newRow("cut counts key characters only") << "a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q-r-s-t-u-v-w-x-y-z-0-1-2-3-4-5" << 1
                                                    << "abcdefghijklmnopqrstuvwxyz0123";
    QTest::newRow("other letters dropped") << QString::fromUtf8("\xc3\xa9t\xc3\xa9") << 1 << "t";
    QTest::newRow("line break is a word character") << "a\r\nb c" << 1 << "ab";
    QTest::newRow("word 0 has no key") << "a b" << 0 << "";
    QTest::newRow("empty text") << "" << 1 << "";
}

void TestSortOrder::wordKey()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, key);
    QCOMPARE(sortWordKey(text, n), key);
}

void TestSortOrder::wordKeysAgreeWithWordKey()
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomItem(random, 14);
        const QStringList keys = sortWordKeys(text, sortPassLimit);
        QCOMPARE(keys.size(), qsizetype(sortPassLimit));
        for (int n = 1; n <= sortPassLimit; ++n)
            QCOMPARE(keys.at(n - 1), sortWordKey(text, n));
    }
}

void TestSortOrder::order_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("case is ignored") << QStringList{"banana", "Apple", "cherry"} << QStringList{"Apple", "banana", "cherry"};
    // The key item is the beginning of item10 and so sorts before it; then 1 is below 9, which
    // puts item10 ahead of item9.
    QTest::newRow("keys compare character by character")
        << QStringList{"item10", "item9", "item 2"} << QStringList{"item 2", "item10", "item9"};
    QTest::newRow("digits before letters") << QStringList{"2nd", "10th", "first"} << QStringList{"10th", "2nd", "first"};
    QTest::newRow("equal keys keep file order") << QStringList{"don't", "dont"} << QStringList{"don't", "dont"};
    QTest::newRow("equal keys keep file order, other way") << QStringList{"dont", "don't"} << QStringList{"dont", "don't"};
    QTest::newRow("second word decides") << QStringList{"a z", "a b", "b a"} << QStringList{"a b", "a z", "b a"};
    QTest::newRow("no second word comes first") << QStringList{"a b", "a", "a !!"} << QStringList{"a", "a !!", "a b"};
    QTest::newRow("eleven equal words keep file order")
        << QStringList{"w w w w w w w w w w w z", "w w w w w w w w w w w a", "w w w w w w w w w w w m"}
        << QStringList{"w w w w w w w w w w w z", "w w w w w w w w w w w a", "w w w w w w w w w w w m"};
    QTest::newRow("the tenth and eleventh words count")
        << QStringList{"w w w w w w w w w w z", "w w w w w w w w w w a", "w w w w w w w w w b"}
        << QStringList{"w w w w w w w w w b", "w w w w w w w w w w a", "w w w w w w w w w w z"};
    // A pass whose keys are all different or missing ends the passes for
    // every item, however the later words differ.
    QTest::newRow("passes end when the last had no real tie")
        << QStringList{"a !! z", "a !! b"} << QStringList{"a !! z", "a !! b"};
    // The equal "c d" items tie in pass 2, so pass 3 runs for the whole list, and there b goes
    // before z.
    QTest::newRow("a tie elsewhere keeps the passes going")
        << QStringList{"a !! z", "a !! b", "c d", "c d"} << QStringList{"a !! b", "a !! z", "c d", "c d"};
    QTest::newRow("empty items first") << QStringList{"b", "", "  ", "a"} << QStringList{"", "  ", "a", "b"};
}

void TestSortOrder::order()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, sorted);
    QCOMPARE(inOrder(texts, sortOrder(texts, false)), sorted);
    // Inverted, the file is written the other way round: the display (last
    // line on top) shows the same order.
    QCOMPARE(reversed(inOrder(texts, sortOrder(texts, true))), sorted);
}

void TestSortOrder::emptyList()
{
    const QList<qint16> order = sortOrder({}, false);
    QCOMPARE(order.size(), qsizetype(writeOrderSize));
    QVERIFY(std::all_of(order.begin(), order.end(), [](qint16 k) { return k == -1; }));
}

void TestSortOrder::thousandDistinctWords()
{
    QStringList texts;
    // 7919 shares no factor with 1000, so the numbers 0 to 999 each turn up once, out of order.
    // Four digits make the plain sort of the expected list agree with the order of the keys.
    for (int i = 0; i < 1000; ++i)
        texts << QStringLiteral("w%1").arg((i * 7919) % 1000, 4, 10, QLatin1Char('0'));
    const QList<qint16> order = sortOrder(texts, false);
    QStringList expected = texts;
    expected.sort();
    QCOMPARE(inOrder(texts, order), expected);
    QCOMPARE(order.at(1000), qint16(-1));
}

void TestSortOrder::sameAsPassesOnRandomLists_data()
{
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("maxWords");
    // For 1000 items the reference looks at about a million pairs in each pass, which keeps the
    // number of full lists low; two lists still give one in each direction.
    QTest::newRow("small lists, many ties") << 300 << 12 << 4;
    QTest::newRow("medium lists, long items") << 60 << 150 << 14;
    QTest::newRow("full lists") << 2 << 1000 << 6;
}

void TestSortOrder::sameAsPassesOnRandomLists()
{
    QFETCH(int, lists);
    QFETCH(int, items);
    QFETCH(int, maxWords);
    QRandomGenerator random(20261222);
    for (int l = 0; l < lists; ++l) {
        QStringList texts;
        // The count can be 0. Below five items count / 5 is 0, so the copying loop is skipped and
        // bounded is not called with 0.
        const int count = random.bounded(items + 1);
        for (int i = 0; i < count; ++i)
            texts << randomItem(random, maxWords);
        // Some items copied whole, so that composite keys tie too.
        for (int i = 0; i < count / 5; ++i)
            texts[random.bounded(count)] = texts.at(random.bounded(count));
        const bool invert = l % 2 == 1;
        const QList<qint16> expected = orderByPasses(texts, invert);
        const QList<qint16> actual = sortOrder(texts, invert);
        // Compared by hand so that the failure message can carry the texts of the list.
        if (actual != expected)
            QFAIL(qPrintable(QStringLiteral("list %1 differs:\n%2").arg(l).arg(texts.join(QLatin1Char('\n')))));
    }
}

QTEST_GUILESS_MAIN(TestSortOrder)
#include "tst_sortorder.moc"
