// The check of the token sequence, through the whole pipeline.

#include "evaluatorsteps.h"
#include "mathevaluator.h"
#include "testsupport.h"

#include <QtTest>

using namespace matheval;

class TestSyntaxCheck : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void tableUnchanged();
};

void TestSyntaxCheck::verdict_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("single number") << "5" << "Missing operator or function at token 1";
    QTest::newRow("single constant") << "pi" << "Missing operator or function at token 1";
    QTest::newRow("single variable") << "<x>" << "Missing operator or function at token 1";
    QTest::newRow("bracketed number") << "(5)" << "Missing operator or function at token 3";
    QTest::newRow("leading operator only") << "- 3" << "Missing operator or function at token 2";
    QTest::newRow("two bracketed numbers") << "(2) (3)" << "Missing operator or function at token 6";
    QTest::newRow("two numbers") << "2 3" << "Missing operator at token 2";
    QTest::newRow("number before bracket") << "2 (3)" << "Missing operator at token 1";
    QTest::newRow("number before sum") << "3 ( 1 + 2 )" << "Missing operator at token 1";
    QTest::newRow("function of two numbers") << "sin 3 4" << "Missing operator at token 3";
    QTest::newRow("operator at the end") << "2 +" << "Missing argument at token 2";
    QTest::newRow("function alone") << "sin" << "Missing argument at token 1";
    QTest::newRow("function at the end") << "3 sin" << "Missing argument at token 2";
    QTest::newRow("function after operator") << "1 + sin" << "Missing argument at token 3";
    QTest::newRow("two operators") << "1 + + 2" << "Missing argument at token 3";
    QTest::newRow("function of function") << "sin cos 1" << "Missing argument at token 1";
    QTest::newRow("operator after bracket") << "( + 1 ) * 2" << "Missing argument at token 2";
    QTest::newRow("empty function call") << "sin ( )" << "Empty parentheses at token 3";
    QTest::newRow("empty inside sum") << "2 * ( ) + 1" << "Empty parentheses at token 4";
    QTest::newRow("empty at the start") << "( ) + 1" << "Empty parentheses at token 2";
    QTest::newRow("function of plain operand") << "sin 3" << "";
    QTest::newRow("product with sum") << "2 * ( 3 + 4 )" << "";
    QTest::newRow("function of function call") << "sin ( cos 1 )" << "";
    QTest::newRow("operand after bracket") << "( 1 + 2 ) 3" << "";
    QTest::newRow("leading operator") << "- 3 + 4" << "";
    QTest::newRow("bracket after bracket") << "(2) (3) + 1" << "";
}

void TestSyntaxCheck::verdict()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    MathEvaluator evaluator;
    const std::string prepared = normaliseSpacing(
        spaceParentheses(text.toStdString()));
    EvaluatorSteps(evaluator).splitTerms(prepared);
    EvaluatorSteps(evaluator).classifyTokens();
    QCOMPARE(q(evaluator.mathError()), QString());
    EvaluatorSteps(evaluator).checkSyntax();
    QCOMPARE(q(evaluator.mathError()), message);
}

void TestSyntaxCheck::tableUnchanged()
{
    MathEvaluator evaluator;
    EvaluatorSteps(evaluator).splitTerms("2 3 + sin");
    EvaluatorSteps(evaluator).classifyTokens();
    const std::string before = EvaluatorSteps(evaluator).joinTokens();
    EvaluatorSteps(evaluator).checkSyntax();
    QCOMPARE(q(evaluator.mathError()), QStringLiteral("Missing argument at token 4"));
    QCOMPARE(q(EvaluatorSteps(evaluator).joinTokens()), q(before));
    QCOMPARE(EvaluatorSteps(evaluator).tokens().count(), 4);
}

QTEST_APPLESS_MAIN(TestSyntaxCheck)
#include "tst_syntaxcheck.moc"
