#include "textrules.h"
#include "unlabelled.h"

#include <QTest>

class TestUnlabelled : public QObject
{
    Q_OBJECT

private slots:
    void unlabelled_data();
    void unlabelled();
    void textFunctionLimit_data();
    void textFunctionLimit();
};

void TestUnlabelled::unlabelled_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("label and path") << "[docs] /srv/work" << "/srv/work";
    QTest::newRow("label and expression") << "[calc] 2 * 3" << "2 * 3";
    QTest::newRow("label alone") << "[x]" << "";
    QTest::newRow("empty label") << "[] y" << "y";
    QTest::newRow("label not at the start") << "a [b] c" << "a [b] c";
    QTest::newRow("no closing bracket") << "[open text" << "[open text";
    QTest::newRow("closing bracket only") << "x] y" << "x] y";
    QTest::newRow("first closing bracket ends the label") << "[a] b ] c" << "b ] c";
    QTest::newRow("no space after the label") << "[calc]2*3" << "2*3";
    QTest::newRow("spaces around") << "   [calc]   2 * 3   " << "2 * 3";
    QTest::newRow("no label") << "plain text" << "plain text";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("spaces only") << "    " << "";
    QTest::newRow("controls only") << "\t\r\n" << "";
    QTest::newRow("tab before the label") << "\t[x] abc" << "abc";
    QTest::newRow("tab after the label") << "[x]\tabc" << "abc";
    QTest::newRow("crlf inside makes two spaces") << "a\r\nb" << "a  b";
    QTest::newRow("control inside the label") << "[a\tb] c" << "c";
    QTest::newRow("inner spaces kept") << "[x] a   b" << "a   b";
}

void TestUnlabelled::unlabelled()
{
    QFETCH(QString, row);
    QFETCH(QString, expected);
    const TextRules::Result result = unlabelledText(row);
    QCOMPARE(result.text, expected);
    QVERIFY(!result.overLimit);
    QVERIFY(!result.cut);
}

void TestUnlabelled::textFunctionLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("padding");
    QTest::addColumn<bool>("tooLong");
    QTest::newRow("at the limit") << int(TextRules::functionLimit) << 0 << false;
    QTest::newRow("one over") << int(TextRules::functionLimit) + 1 << 0 << true;
    QTest::newRow("at the limit once trimmed") << int(TextRules::functionLimit) << 3 << false;
}

// Over the limit the control characters stay, as clean_string leaves such a
// text; the label still goes.
void TestUnlabelled::textFunctionLimit()
{
    QFETCH(int, length);
    QFETCH(int, padding);
    QFETCH(bool, tooLong);
    const QString body = QStringLiteral("[x] a\tb") + QString(length - 7, QLatin1Char('c'));
    QCOMPARE(body.size(), length);
    const QString pad(padding, QLatin1Char(' '));
    const TextRules::Result cleaned = unlabelledText(pad + body + pad);
    QCOMPARE(cleaned.overLimit, tooLong);
    const QString &result = cleaned.text;
    QCOMPARE(result.left(3), tooLong ? QStringLiteral("a\tb") : QStringLiteral("a b"));
    QCOMPARE(result.size(), length - 4);
}

QTEST_GUILESS_MAIN(TestUnlabelled)
#include "tst_unlabelled.moc"
