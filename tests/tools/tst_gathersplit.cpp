#include "gathersplit.h"

#include <QTest>

class TestGatherSplit : public QObject
{
    Q_OBJECT

private slots:
    void optionRows();
    void separators_data();
    void separators();
    void split_data();
    void split();
    void splitCutsAtThousandParts_data();
    void splitCutsAtThousandParts();
    void gather_data();
    void gather();
    void gatherLargeItems();
};

void TestGatherSplit::optionRows()
{
    QCOMPARE(separatorOptionRows(),
             QStringList({"SP", "tab", " ~ ", " | ", " , ", " . ", " / ", " \\ ", "CR"}));
    QCOMPARE(separatorOptionRows().at(separatorPreselectedRow), QStringLiteral("CR"));
}

void TestGatherSplit::separators_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("separator");
    QTest::newRow("SP") << 0 << " ";
    QTest::newRow("tab") << 1 << "\t";
    QTest::newRow("tilde") << 2 << "~";
    QTest::newRow("bar") << 3 << "|";
    QTest::newRow("comma, no spaces") << 4 << ",";
    QTest::newRow("dot") << 5 << ".";
    QTest::newRow("slash") << 6 << "/";
    QTest::newRow("backslash") << 7 << "\\";
    QTest::newRow("CR is CR LF") << 8 << "\r\n";
    QTest::newRow("no row is a space") << -1 << " ";
    QTest::newRow("past the rows is a space") << 9 << " ";
}

void TestGatherSplit::separators()
{
    QFETCH(int, row);
    QFETCH(QString, separator);
    QCOMPARE(separatorFor(row), separator);
}

void TestGatherSplit::split_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("CR, three lines") << 8 << "a\r\nb\r\nc" << QStringList{"a", "b", "c"};
    QTest::newRow("CR, mixed line ends") << 8 << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("CR, LF CR is two breaks") << 8 << "a\n\rb" << QStringList{"a", "b"};
    QTest::newRow("CR, blank lines skipped") << 8 << "\r\na\r\n\r\n\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("SP, double spaces skipped") << 0 << "a  b c " << QStringList{"a", "b", "c"};
    QTest::newRow("SP keeps line breaks in a part") << 0 << "a\r\nb c" << QStringList{"a\r\nb", "c"};
    QTest::newRow("tab") << 1 << "a\tb" << QStringList{"a", "b"};
    QTest::newRow("tilde") << 2 << "a~b~~c" << QStringList{"a", "b", "c"};
    QTest::newRow("bar") << 3 << "a|b" << QStringList{"a", "b"};
    QTest::newRow("comma keeps the space after it") << 4 << "a, b,c" << QStringList{"a", " b", "c"};
    QTest::newRow("dot") << 5 << "a.b" << QStringList{"a", "b"};
    QTest::newRow("slash") << 6 << "/usr/bin" << QStringList{"usr", "bin"};
    QTest::newRow("backslash") << 7 << "c:\\x\\" << QStringList{"c:", "x"};
    QTest::newRow("no separator, one piece") << 8 << "one piece" << QStringList{"one piece"};
    QTest::newRow("separators only") << 4 << ",,," << QStringList{};
    QTest::newRow("empty") << 8 << "" << QStringList{};
    QTest::newRow("no row cuts at spaces") << -1 << "a b" << QStringList{"a", "b"};
    QTest::newRow("case-sensitive, exact") << 5 << "a. b" << QStringList{"a", " b"};
    QTest::newRow("NUL is kept") << 3 << QString::fromLatin1("a\0|b", 4) << QStringList{QString::fromLatin1("a\0", 2), "b"};
}

void TestGatherSplit::split()
{
    QFETCH(int, row);
    QFETCH(QString, input);
    QFETCH(QStringList, parts);
    QCOMPARE(splitPasteParts(input, row), parts);
}

void TestGatherSplit::splitCutsAtThousandParts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("separator");
    QTest::newRow("CR") << 8 << "\r\n";
    QTest::newRow("LF with the CR row") << 8 << "\n";
    QTest::newRow("comma") << 4 << ",";
}

void TestGatherSplit::splitCutsAtThousandParts()
{
    QFETCH(int, row);
    QFETCH(QString, separator);
    QStringList lines;
    for (int i = 1; i <= 5000; ++i)
        lines << QString::number(i);
    const QStringList parts = splitPasteParts(lines.join(separator), row);
    QCOMPARE(parts.size(), 1000);
    QCOMPARE(parts.at(998), QStringLiteral("999"));
    // The last part keeps the rest, separators included (normalised for the CR row).
    const QString cutSeparator = row == 8 ? QStringLiteral("\r") : separator;
    QCOMPARE(parts.at(999), lines.mid(999).join(cutSeparator));

    // Empty parts count among the 1000 before they are dropped.
    const QString sparse = QString(separator).repeated(998) + QStringLiteral("a") + separator + QStringLiteral("b")
        + separator + QStringLiteral("c");
    QCOMPARE(splitPasteParts(sparse, row), QStringList({"a", "b" + cutSeparator + "c"}));
}

void TestGatherSplit::gather_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    const QStringList nine{"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8", "i9"};
    QTest::newRow("items 3 to 7 by CR LF") << nine << 2 << 6 << "\r\n" << "i3\r\ni4\r\ni5\r\ni6\r\ni7" << 5;
    QTest::newRow("marked 7 first, 3 last") << nine << 6 << 2 << "\r\n" << "i7\r\ni6\r\ni5\r\ni4\r\ni3" << 5;
    QTest::newRow("comma row joins with a bare comma") << nine << 0 << 2 << separatorFor(4) << "i1,i2,i3" << 3;
    QTest::newRow("one item alone") << nine << 4 << 4 << "|" << "i5" << 1;
    QTest::newRow("whole list") << nine << 0 << 8 << " " << nine.join(' ') << 9;
    QTest::newRow("empty first item takes no separator") << QStringList{"", "b", "c"} << 0 << 2 << "~" << "b~c" << 3;
    QTest::newRow("empty middle item keeps its separators") << QStringList{"a", "", "c"} << 0 << 2 << "~" << "a~~c" << 3;
    QTest::newRow("run past a shrunken list") << QStringList{"a", "b"} << 0 << 3 << "," << "a,b,," << 4;
}

void TestGatherSplit::gather()
{
    QFETCH(QStringList, items);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    QFETCH(int, count);
    const GatherResult result = gatherText(items, first, last, separator);
    QCOMPARE(result.text, expected);
    QCOMPARE(result.count, count);
}

void TestGatherSplit::gatherLargeItems()
{
    QStringList items;
    for (int i = 0; i < 1000; ++i)
        items << QString(64 * 1024, QChar(u'a' + i % 26));
    const GatherResult result = gatherText(items, 0, 999, separatorFor(8));
    QCOMPARE(result.count, 1000);
    QCOMPARE(result.text.size(), qsizetype(1000) * 64 * 1024 + 999 * 2);
    QCOMPARE(result.text.mid(64 * 1024, 3), QStringLiteral("\r\nb"));
    QCOMPARE(result.text.back(), QChar(u'a' + 999 % 26));
}

QTEST_GUILESS_MAIN(TestGatherSplit)
#include "tst_gathersplit.moc"
