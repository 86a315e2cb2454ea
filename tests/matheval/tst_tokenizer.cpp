// Splitting, classification, the standardised form and the listings.

#include "evaluatorsteps.h"
#include "mathevaluator.h"
#include "testsupport.h"

#include <QtTest>

using namespace matheval;

class TestTokenizer : public QObject
{
    Q_OBJECT

private slots:
    void standardisedForm_data();
    void standardisedForm();
    void kinds();
    void termLimit_data();
    void termLimit();
    void variableLimit_data();
    void variableLimit();
    void unrecognisedTerm_data();
    void unrecognisedTerm();
    void splittingSkipsEmptyPieces();
    void tokenListing();
    void tokenListingOfUnknownTerm();
    void tokenListingEmptiedByEarlyError();
    void vocabularyListing();

private:
    // Runs the tokenizer steps on an expression as the pipeline does.
    static void tokenize(MathEvaluator &evaluator, const QString &text);
};

void TestTokenizer::tokenize(MathEvaluator &evaluator, const QString &text)
{
    const std::string prepared = normaliseSpacing(
        spaceParentheses(text.toStdString()));
    EvaluatorSteps(evaluator).splitTerms(prepared);
    if (evaluator.mathError().empty())
        EvaluatorSteps(evaluator).classifyTokens();
}

void TestTokenizer::standardisedForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("form");

    QTest::newRow("sign inside a term") << "1-2" << "1";
    QTest::newRow("leading zeros and point") << "007 + .50" << "7 + 0.5";
    QTest::newRow("trailing zeros") << "1.50 * 2." << "1.5 * 2";
    QTest::newRow("negative zero") << "-0 + 1" << "0 + 1";
    QTest::newRow("upper-case variable") << "<X> * 2" << "<x> * 2";
    QTest::newRow("stored example")
        << "int(57 ^   2.09)  MoD 3 - sin(0.1736 + pi / 3) + 1 / (1 - 1 /  1.067 ^ 23)"
        << "int ( 57 ^ 2.09 ) mod 3 - sin ( 0.1736 + pi / 3 ) + 1 / ( 1 - 1 / 1.067 ^ 23 )";
    QTest::newRow("later numbers after unknown term") << "x + 007" << "x + 7";
}

void TestTokenizer::standardisedForm()
{
    QFETCH(QString, text);
    QFETCH(QString, form);
    MathEvaluator evaluator;
    tokenize(evaluator, text);
    QCOMPARE(q(EvaluatorSteps(evaluator).joinTokens()), form);
}

void TestTokenizer::kinds()
{
    MathEvaluator evaluator;
    tokenize(evaluator, "SIN(Pi) * <y> exp 2 mod abs 3 \\ e");
    const TokenKind expected[] = {
        TokenKind::Function, TokenKind::Bracket, TokenKind::Constant, TokenKind::Bracket,
        TokenKind::Operator, TokenKind::Variable, TokenKind::Operator, TokenKind::Number,
        TokenKind::Operator, TokenKind::Function, TokenKind::Number, TokenKind::Operator,
        TokenKind::Constant,
    };
    QCOMPARE(q(evaluator.mathError()), QString());
    QCOMPARE(EvaluatorSteps(evaluator).tokens().count(), int(std::size(expected)));
    for (int i = 0; i < EvaluatorSteps(evaluator).tokens().count(); ++i)
        QCOMPARE(int(EvaluatorSteps(evaluator).tokens().kind(i)), int(expected[i]));
    QCOMPARE(evaluator.usedVariableCount(), 1);
    QCOMPARE(q(evaluator.usedVariable(0)), QStringLiteral("<y>"));
}

void TestTokenizer::termLimit_data()
{
    QTest::addColumn<int>("terms");
    QTest::addColumn<QString>("message");

    QTest::newRow("200 terms") << 200 << "";
    QTest::newRow("201 terms") << 201 << "Too many terms in expression";
    QTest::newRow("250 terms") << 250 << "Too many terms in expression";
}

void TestTokenizer::termLimit()
{
    QFETCH(int, terms);
    QFETCH(QString, message);
    QStringList words;
    for (int i = 0; i < terms; ++i)
        words << QString::number(i % 10);
    MathEvaluator evaluator;
    EvaluatorSteps(evaluator).splitTerms(words.join(QLatin1Char(' ')).toStdString());
    QCOMPARE(q(evaluator.mathError()), message);
    QCOMPARE(EvaluatorSteps(evaluator).tokens().count(), 200 < terms ? 200 : terms);
    QCOMPARE(q(EvaluatorSteps(evaluator).tokens().text(EvaluatorSteps(evaluator).tokens().count() - 1)),
             QString::number((EvaluatorSteps(evaluator).tokens().count() - 1) % 10));
}

void TestTokenizer::variableLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("used");

    const QString ten = "<a> + <b> + <c> + <d> + <e> + <f> + <g> + <h> + <i> + <j>";
    QTest::newRow("ten distinct") << ten << "" << 10;
    QTest::newRow("eleventh distinct") << ten + " + <k>" << "Too many variables   (Token 21)" << 10;
    QTest::newRow("repeats do not count") << ten + " + <a> + <j>" << "" << 10;
    QTest::newRow("eleventh after a repeat") << ten + " + <c> + <z> + 1"
                                             << "Too many variables   (Token 23)" << 10;
    QTest::newRow("replaces an unknown term") << "x + " + ten + " + <k>"
                                              << "Too many variables   (Token 23)" << 10;
}

void TestTokenizer::variableLimit()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, used);
    MathEvaluator evaluator;
    tokenize(evaluator, text);
    QCOMPARE(q(evaluator.mathError()), message);
    QCOMPARE(evaluator.usedVariableCount(), used);
}

void TestTokenizer::unrecognisedTerm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("plain letter") << "2 + x" << "Token 3 is not recognised";
    QTest::newRow("first one reported") << "2 + x + y" << "Token 3 is not recognised";
    QTest::newRow("two-letter variable") << "<ab> + 1" << "Token 1 is not recognised";
    QTest::newRow("digit variable") << "<1> + 1" << "Token 1 is not recognised";
    QTest::newRow("spaced variable") << "< x >" << "Token 1 is not recognised";
    QTest::newRow("exponent form typed") << "1e5 + 1" << "Token 1 is not recognised";
    QTest::newRow("lone point") << "1 + ." << "Token 3 is not recognised";
    QTest::newRow("literal too large") << "1 + " + QString(400, QLatin1Char('9'))
                                       << "Number too large at token 3";
    QTest::newRow("too large after unknown") << "x + " + QString(400, QLatin1Char('9'))
                                             << "Token 1 is not recognised";
}

void TestTokenizer::unrecognisedTerm()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    MathEvaluator evaluator;
    tokenize(evaluator, text);
    QCOMPARE(q(evaluator.mathError()), message);
}

void TestTokenizer::splittingSkipsEmptyPieces()
{
    // Splitting never stores an empty term, so every stored term is non-empty.
    MathEvaluator evaluator;
    EvaluatorSteps(evaluator).splitTerms("1    +  2 ");
    QCOMPARE(EvaluatorSteps(evaluator).tokens().count(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!EvaluatorSteps(evaluator).tokens().text(i).empty());
    EvaluatorSteps(evaluator).classifyTokens();
    QCOMPARE(q(evaluator.mathError()), QString());
}

void TestTokenizer::tokenListing()
{
    MathEvaluator evaluator;
    tokenize(evaluator, "2 * pi");
    EvaluatorSteps(evaluator).buildTokenList();
    QCOMPARE(bars(evaluator.tokenListText()),
             QStringLiteral(" 1      number              2|"
                            " 2      operator            *|"
                            " 3      constant            pi|"));
}

void TestTokenizer::tokenListingOfUnknownTerm()
{
    // Ten and more tokens keep the columns; an unknown term has no kind word.
    MathEvaluator evaluator;
    tokenize(evaluator, "1 + 2 + 3 + 4 + 5 + x");
    EvaluatorSteps(evaluator).buildTokenList();
    const QStringList lines = bars(evaluator.tokenListText()).split(QLatin1Char('|'));
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.at(9), QStringLiteral(" 10     operator            +"));
    QCOMPARE(lines.at(10), QStringLiteral(" 11                         x"));
    QCOMPARE(lines.at(11), QString());
}

void TestTokenizer::tokenListingEmptiedByEarlyError()
{
    MathEvaluator evaluator;
    evaluator.evaluate("2 * 3 + x", nullptr);
    QVERIFY(!evaluator.tokenListText().empty());
    evaluator.evaluate("2 # 3", nullptr);
    QCOMPARE(q(evaluator.tokenListText()), QString());
}

void TestTokenizer::vocabularyListing()
{
    MathEvaluator evaluator;
    const QStringList lines = bars(evaluator.vocabularyListing()).split(QLatin1Char('|'));
    QCOMPARE(lines.size(), 19);
    QCOMPARE(lines.at(0), QStringLiteral("operator            +"));
    QCOMPARE(lines.at(4), QStringLiteral("operator            \\"));
    QCOMPARE(lines.at(6), QStringLiteral("operator            exp"));
    QCOMPARE(lines.at(8), QStringLiteral("constant            pi"));
    QCOMPARE(lines.at(9), QStringLiteral("constant            e"));
    QCOMPARE(lines.at(10), QStringLiteral("function            log"));
    QCOMPARE(lines.at(16), QStringLiteral("function            int"));
    QCOMPARE(lines.at(17), QStringLiteral("variable             <x>  <y>  etc."));
    QCOMPARE(lines.at(18), QStringLiteral("parentheses      (   )  as required"));
}

QTEST_APPLESS_MAIN(TestTokenizer)
#include "tst_tokenizer.moc"
