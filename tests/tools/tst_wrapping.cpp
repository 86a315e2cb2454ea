#include "wrapping.h"

#include <QTest>

class TestWrapping : public QObject
{
    Q_OBJECT

private slots:
    void optionRows();
    void wrap_data();
    void wrap();
    void unwrap_data();
    void unwrap();
};

void TestWrapping::optionRows()
{
    const QStringList rows = wrapOptionRows();
    QCOMPARE(rows, QStringList({"", "' '", "\" \"", "( )", "{ }", "[ ]", "< >", "", ""}));
    QVERIFY(rows.at(wrapPreselectedRow).isEmpty());
}

void TestWrapping::wrap_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<QString>("expected");
    QTest::newRow("row 0 is empty") << 0 << "abc" << false << "";
    QTest::newRow("apostrophes") << 1 << "abc" << true << "'abc'";
    QTest::newRow("double quotes") << 2 << "abc" << true << "\"abc\"";
    QTest::newRow("parentheses") << 3 << "abc" << true << "(abc)";
    QTest::newRow("braces") << 4 << "abc" << true << "{abc}";
    QTest::newRow("brackets") << 5 << "abc" << true << "[abc]";
    QTest::newRow("angle brackets") << 6 << "abc" << true << "<abc>";
    QTest::newRow("row 7 is empty") << 7 << "abc" << false << "";
    QTest::newRow("row 8 is empty") << 8 << "abc" << false << "";
    QTest::newRow("no row") << -1 << "abc" << false << "";
    QTest::newRow("past the rows") << 9 << "abc" << false << "";
    QTest::newRow("line breaks kept") << 3 << "a\r\nb" << true << "(a\r\nb)";
    QTest::newRow("empty text") << 5 << "" << true << "[]";
}

void TestWrapping::wrap()
{
    QFETCH(int, row);
    QFETCH(QString, input);
    QFETCH(bool, wraps);
    QFETCH(QString, expected);
    const std::optional<QString> result = wrapText(input, row);
    QCOMPARE(result.has_value(), wraps);
    if (wraps)
        QCOMPARE(*result, expected);
}

void TestWrapping::unwrap_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("brackets") << "[abc]" << "abc";
    QTest::newRow("one pair per call") << "((abc))" << "(abc)";
    QTest::newRow("mismatched pair") << "(abc]" << "(abc]";
    QTest::newRow("not enclosed") << "abc" << "abc";
    QTest::newRow("double quotes") << "\"a b\"" << "a b";
    QTest::newRow("apostrophes") << "'x'" << "x";
    QTest::newRow("braces") << "{x}" << "x";
    QTest::newRow("angle brackets") << "<x>" << "x";
    QTest::newRow("reversed pair") << ")x(" << ")x(";
    QTest::newRow("two quoted words lose only the outer quotes") << "\"a\" and \"b\"" << "a\" and \"b";
    QTest::newRow("last character a line break") << "(abc)\r\n" << "(abc)\r\n";
    QTest::newRow("empty pair") << "()" << "";
    QTest::newRow("two double quotes") << "\"\"" << "";
    QTest::newRow("lone double quote") << "\"" << "\"";
    QTest::newRow("lone apostrophe") << "'" << "'";
    QTest::newRow("lone bracket") << "(" << "(";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("surrogate pair inside") << QString::fromUtf8("(\xf0\x9f\x98\x80)") << QString::fromUtf8("\xf0\x9f\x98\x80");
}

void TestWrapping::unwrap()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(unwrapText(input), expected);
}

QTEST_GUILESS_MAIN(TestWrapping)
#include "tst_wrapping.moc"
