// The whole pipeline: results, error messages, variables and the trace.

#include "mathevaluator.h"
#include "testsupport.h"

#include <QtTest>

using namespace matheval;
using Status = MathEvaluator::Status;

// Runs whole expressions through MathEvaluator and compares the text, status and trace they leave
// with exact expected values. The table-driven tests build a new evaluator for each row, so no
// remembered value or trace carries over; tests of such state keep one evaluator over several
// calls. Variables are answered by the asker passed to evaluate(), and a null asker leaves them
// without a value. The expected digits depend on values being rounded to fifteen digits between
// steps, so a change in rounding or step order shows up here.
static const char *const storedExample =
    "int(57 ^   2.09)  MoD 3 - sin(0.1736 + pi / 3) + 1 / (1 - 1 /  1.067 ^ 23)";

// Qt Test finds the private slots through the meta-object. A slot ending in _data fills the table
// for the slot of the same name without the suffix, which then runs once per row.
class TestEvaluation : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void errors_data();
    void errors();
    void storedExampleTrace();
    void traceOfFunctionAndOperator();
    void traceOfFailedEvaluationIsDropped();
    void emptyExpression_data();
    void emptyExpression();
    void invalidCharacterPosition();
    void standardisedFormWithWhereClause();
    void variableAskedOnce();
    void variablesAskedInOrder();
    void backingOutStillAsksTheRest();
    void closedWindowIsRefused();
    void refusedAnswers_data();
    void refusedAnswers();
    void rememberedValuesBySlot();
    void rememberedZeroNotOffered();
    void variableValueTooLarge();
    void noAskerRefusesEveryVariable();
    void evaluationWhileAskingIsRefused();
    void longestExpressionEvaluates();
};

// mod is applied before ^, ^ before * and /, and these before + and -; equal levels go left to
// right. So 2 ^ 7 mod 4 is 2 ^ 3 = 8, and 2 ^ 3 ^ 2 is 8 ^ 2 = 64. A function takes just the next
// token or bracket: sin 2 ^ 2 squares sin 2.
void TestEvaluation::results_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("stored example") << storedExample << "0.350980360306356";
    QTest::newRow("binary sum") << "0.1 + 0.2" << "0.3";
    QTest::newRow("one third") << "1 / 3" << "0.333333333333333";
    // 2 / 3 is passed on as 0.666666666666667; times 3 this is 2.000000000000001, which fifteen
    // digits write as 2.
    QTest::newRow("rounded between steps") << "2 / 3 * 3" << "2";
    QTest::newRow("zero divided") << "0 / 5" << "0";
    QTest::newRow("log of one") << "log 1" << "0";
    QTest::newRow("log of e") << "log e" << "1";
    QTest::newRow("e times one") << "e * 1" << "2.71828182845905";
    QTest::newRow("pi to fifteen digits") << "pi * 1" << "3.14159265358979";
    QTest::newRow("root of zero") << "sqrt 0" << "0";
    QTest::newRow("root") << "sqrt 2" << "1.4142135623731";
    QTest::newRow("zero to zero") << "0 ^ 0" << "1";
    QTest::newRow("exp is a power") << "2 exp 10" << "1024";
    QTest::newRow("product before sum") << "1 + 2 * 3" << "7";
    QTest::newRow("power before product") << "2 * 3 ^ 2" << "18";
    QTest::newRow("brackets first") << "( 1 + 2 ) * 3" << "9";
    QTest::newRow("nested brackets") << "2 * ( 1 + ( 3 - 1 ) * 2 )" << "10";
    QTest::newRow("mod before product") << "2 * 7 mod 4" << "6";
    QTest::newRow("mod before power") << "2 ^ 7 mod 4" << "8";
    QTest::newRow("power left to right") << "2 ^ 3 ^ 2" << "64";
    QTest::newRow("minus left to right") << "2 - 3 - 4" << "-5";
    QTest::newRow("divide left to right") << "8 / 2 / 2" << "2";
    QTest::newRow("integer divide") << "7 \\ 2" << "3";
    // Integer division cuts -3.5 towards zero, and mod keeps the sign of its left operand: -7 + 2
    // * 3 = -1.
    QTest::newRow("integer divide negative") << "-7 \\ 2" << "-3";
    QTest::newRow("mod negative") << "-7 mod 3" << "-1";
    QTest::newRow("mod fraction") << "7.5 mod 2" << "1.5";
    // The quotient, about 3.3E+19, does not fit a 64-bit integer, so the remainder must not depend
    // on converting it.
    QTest::newRow("mod of a large quotient") << "100000000000000000000 mod 3" << "1";
    QTest::newRow("function takes one token") << "sin 2 ^ 2" << "0.826821810431807";
    QTest::newRow("function before operator") << "2 * abs -3" << "6";
    QTest::newRow("int truncates") << "int ( -2.5 )" << "-2";
    QTest::newRow("int of bracketed function") << "int ( sqrt 10 )" << "3";
    QTest::newRow("cos") << "cos 0" << "1";
    // pi / 4 is rounded to 0.785398163397448, a little below the true quarter; its tangent, about
    // 0.99999999999999938, is written with fifteen nines.
    QTest::newRow("tan of rounded quarter pi") << "tan ( pi / 4 )" << "0.999999999999999";
    QTest::newRow("negative result") << "1 - 3.5" << "-2.5";
    QTest::newRow("small result") << "1 / 100000" << "1E-05";
    QTest::newRow("large result") << "10 ^ 15" << "1E+15";
    QTest::newRow("large mantissa") << "123456789 * 100000000000" << "1.23456789E+19";
    QTest::newRow("exponent form operand") << "10 ^ 20 / 10 ^ 18" << "100";
    QTest::newRow("underflow is zero") << "0.1 ^ 400" << "0";
    QTest::newRow("largest power") << "10 ^ 308" << "1E+308";
    // 1-2 without blanks is one term, and reading it stops at the second sign: 1 + 1 = 2.
    QTest::newRow("sign inside a term") << "1-2 + 1" << "2";
    QTest::newRow("signed literal") << "1 + -2" << "-1";
}

// QCOMPARE leaves the function at the first mismatch, so the text is compared first: an unexpected
// error then shows its message.
void TestEvaluation::results()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    MathEvaluator evaluator;
    const MathEvaluator::Outcome outcome = evaluator.evaluate(text.toStdString(), nullptr);
    QCOMPARE(q(outcome.text), result);
    QCOMPARE(outcome.status, Status::Result);
    QCOMPARE(q(evaluator.mathError()), QString());
}

// Token numbers in messages count from 1. A sign written against a number belongs to it, so -2 ^ 2
// has the base -2 and is refused.
void TestEvaluation::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("divide by zero") << "1 / 0" << "zero divide";
    QTest::newRow("integer divide by zero") << "5 \\ 0" << "zero divide";
    QTest::newRow("mod zero") << "5 mod 0" << "zero divide";
    QTest::newRow("log zero") << "log 0" << "Log of negative number";
    QTest::newRow("log negative") << "log -1" << "Log of negative number";
    QTest::newRow("root of negative") << "sqrt -4" << "square root of a negative number";
    QTest::newRow("negative base") << "-2 ^ 2" << "exponential with negative base";
    QTest::newRow("bracketed negative base") << "( -2 ) ^ 2" << "exponential with negative base";
    QTest::newRow("negative base exp") << "-8 exp 0.5" << "exponential with negative base";
    QTest::newRow("leading operator") << "- 3 + 4" << "Logic error (4)";
    QTest::newRow("operand after bracket") << "( 1 + 2 ) 3" << "Logic error (4)";
    QTest::newRow("bracket after bracket") << "(2) (3) + 1" << "Logic error (4)";
    QTest::newRow("power too large") << "10 ^ 400" << "Result out of range";
    QTest::newRow("zero to negative power") << "0 ^ -1" << "Result out of range";
    QTest::newRow("product too large") << "10 ^ 200 * 10 ^ 200" << "Result out of range";
    QTest::newRow("quotient too large") << "10 ^ 300 / 0.000000001" << "Result out of range";
    // The product is close to the largest double, but fifteen digits round it to
    // 1.79769313486232E+308, which lies above that limit.
    QTest::newRow("rounds past the largest double") << "1.7976931348623157 * 10 ^ 308"
                                                    << "Result out of range";
    QTest::newRow("literal too large") << QString(400, QLatin1Char('9')) + " + 1"
                                       << "Number too large at token 1";
    // 17 digits and 292 zeros make a number that a double can still hold, but not once it is
    // rounded to fifteen digits.
    QTest::newRow("literal rounds past the largest")
        << "2 * 17976931348623157" + QString(292, QLatin1Char('0')) << "Number too large at token 3";
    QTest::newRow("unknown word") << "2 + x" << "Token 3 is not recognised";
    QTest::newRow("syntax") << "1 + + 2" << "Missing argument at token 3";
    QTest::newRow("layout") << "((1)" << "Syntax - unbalanced parentheses";
    // One hundred times "1 + " and a last 1 make 201 tokens, one more than
    // longestExpressionEvaluates() uses.
    QTest::newRow("terms") << QString("1 + ").repeated(100) + "1" << "Too many terms in expression";
}

// A failure has to show the same message in the outcome and in mathError(), with mathResult()
// reading 0.
void TestEvaluation::errors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    MathEvaluator evaluator;
    const MathEvaluator::Outcome outcome = evaluator.evaluate(text.toStdString(), nullptr);
    QCOMPARE(q(outcome.text), message);
    QCOMPARE(outcome.status, Status::Error);
    QCOMPARE(q(evaluator.mathError()), message);
    QCOMPARE(evaluator.mathResult(), 0.0);
}

// Checks the order of the steps as well as their numbers: bracket contents first, from left to
// right, then int and sin, then mod, the division, and at last minus and plus from the left.
void TestEvaluation::storedExampleTrace()
{
    MathEvaluator evaluator;
    evaluator.setTraceRequested(true);
    const MathEvaluator::Outcome outcome = evaluator.evaluate(storedExample, nullptr);
    QCOMPARE(q(outcome.text), QStringLiteral("0.350980360306356"));
    QCOMPARE(q(outcome.standardisedForm),
             QStringLiteral("int ( 57 ^ 2.09 ) mod 3 - sin ( 0.1736 + pi / 3 ) + 1 / "
                            "( 1 - 1 / 1.067 ^ 23 )"));
    // Function lines use another number form than operator lines: a blank in place of a plus sign
    // and no zero before the point. So sin yields .939373132691334, which the subtraction shows as
    // 0.939373132691334.
    const QStringList expected = {
        "^    57    2.09    -->  4674.96591026469",
        "/    3.14159265358979    3    -->  1.0471975511966",
        "+    0.1736    1.0471975511966    -->  1.2207975511966",
        "^    1.067    23    -->  4.44407773323376",
        "/    1    4.44407773323376    -->  0.225018566286946",
        "-    1    0.225018566286946    -->  0.774981433713054",
        "int   4674.96591026469   --> 4674",
        "sin   1.2207975511966   --> .939373132691334",
        "mod    4674    3    -->  0",
        "/    1    0.774981433713054    -->  1.29035349299769",
        "-    0    0.939373132691334    -->  -0.939373132691334",
        "+    -0.939373132691334    1.29035349299769    -->  0.350980360306356",
    };
    // A CR stands before each line, also the first, hence the leading bar. traceText() leaves the
    // trace in place while takeTraceText() empties it, so the order of these checks matters.
    QCOMPARE(bars(evaluator.traceText()), "|" + expected.join(QLatin1Char('|')));
    QCOMPARE(bars(evaluator.takeTraceText()), "|" + expected.join(QLatin1Char('|')));
    QCOMPARE(q(evaluator.traceText()), QString());
}

// The trace is taken before tracing is switched off, so any text found at the end could come just
// from the second evaluation.
void TestEvaluation::traceOfFunctionAndOperator()
{
    MathEvaluator evaluator;
    evaluator.setTraceRequested(true);
    evaluator.evaluate("abs -0.5 * 2", nullptr);
    QCOMPARE(bars(evaluator.takeTraceText()),
             QStringLiteral("|abs  -.5   --> .5|*    0.5    2    -->  1"));
    evaluator.setTraceRequested(false);
    evaluator.evaluate("1 + 1", nullptr);
    QCOMPARE(q(evaluator.traceText()), QString());
}

// A failed run leaves no steps behind, and tracing stays on for the next one, whose trace holds
// its own step alone.
void TestEvaluation::traceOfFailedEvaluationIsDropped()
{
    MathEvaluator evaluator;
    evaluator.setTraceRequested(true);
    QCOMPARE(q(evaluator.evaluate("2 * 3 + 1 / 0", nullptr).text), QStringLiteral("zero divide"));
    QCOMPARE(q(evaluator.traceText()), QString());
    evaluator.evaluate("1 + 2", nullptr);
    QCOMPARE(bars(evaluator.traceText()), QStringLiteral("|+    1    2    -->  3"));
}

void TestEvaluation::emptyExpression_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
    QTest::newRow("line breaks") << " \r\n \n";
}

// Both texts are empty here, so a caller has to look at the status to tell an empty expression
// from an error.
void TestEvaluation::emptyExpression()
{
    QFETCH(QString, text);
    MathEvaluator evaluator;
    const MathEvaluator::Outcome outcome = evaluator.evaluate(text.toStdString(), nullptr);
    QCOMPARE(outcome.status, Status::EmptyExpression);
    QCOMPARE(q(outcome.text), QString());
    QCOMPARE(q(evaluator.mathError()), QString());
}

// The expected position is not an index into the text as typed, where # is the eighth character.
// No standardised form is made.
void TestEvaluation::invalidCharacterPosition()
{
    MathEvaluator evaluator;
    const MathEvaluator::Outcome outcome = evaluator.evaluate("  (1+2)#", nullptr);
    QCOMPARE(outcome.status, Status::Error);
    QCOMPARE(q(outcome.text), QStringLiteral("Invalid character at position 9"));
    QCOMPARE(outcome.invalidPosition, 9);
    QCOMPARE(q(outcome.standardisedForm), QString());
}

// Names are put into lower case and answers are rewritten as numbers, so 0.50 shows as 0.5. The
// where clause is part of the outcome's form, while mathExpression() stays without it.
void TestEvaluation::standardisedFormWithWhereClause()
{
    MathEvaluator evaluator;
    ScriptedAsker asker({"3", "0.50"});
    const MathEvaluator::Outcome outcome = evaluator.evaluate("<x> * 2 + <Y>", &asker);
    QCOMPARE(q(outcome.text), QStringLiteral("6.5"));
    QCOMPARE(q(outcome.standardisedForm),
             QStringLiteral("<x> * 2 + <y>\r\nwhere    <x> = 3    <y> = 0.5"));
    QCOMPARE(q(evaluator.mathExpression()), QStringLiteral("<x> * 2 + <y>"));
}

// The script holds a single answer, so a second question would get nullopt and end in an error.
// The name arrives in lower case, but the prompt shows capitals.
void TestEvaluation::variableAskedOnce()
{
    MathEvaluator evaluator;
    ScriptedAsker asker({"2"});
    QCOMPARE(q(evaluator.evaluate("<x> + <x>", &asker).text), QStringLiteral("4"));
    QCOMPARE(asker.questions.size(), std::size_t(1));
    QCOMPARE(q(asker.questions[0].name), QStringLiteral("<x>"));
    QCOMPARE(q(asker.questions[0].prompt), QStringLiteral("enter a value for <X>"));
    QCOMPARE(q(asker.questions[0].offered), QString());
}

// The first appearance decides the order, not the alphabet: y = 10 and x = 4 give 10 - 4 * 10 =
// -30, while swapped answers would give -36.
void TestEvaluation::variablesAskedInOrder()
{
    MathEvaluator evaluator;
    ScriptedAsker asker({"10", "4"});
    QCOMPARE(q(evaluator.evaluate("<y> - <x> * <y>", &asker).text), QStringLiteral("-30"));
    QCOMPARE(asker.questions.size(), std::size_t(2));
    QCOMPARE(q(asker.questions[0].prompt), QStringLiteral("enter a value for <Y>"));
    QCOMPARE(q(asker.questions[1].prompt), QStringLiteral("enter a value for <X>"));
}

// One refused variable does not cut the questions short, and suppliedValue() holds the last
// answer. The failed run's form has no where clause.
void TestEvaluation::backingOutStillAsksTheRest()
{
    MathEvaluator evaluator;
    ScriptedAsker asker({std::nullopt, "2"});
    const MathEvaluator::Outcome outcome = evaluator.evaluate("<x> + <y>", &asker);
    QCOMPARE(q(outcome.text), QStringLiteral("Missing variable value"));
    QCOMPARE(outcome.status, Status::Error);
    QCOMPARE(asker.questions.size(), std::size_t(2));
    QCOMPARE(q(evaluator.suppliedValue()), QStringLiteral("2"));
    QCOMPARE(q(outcome.standardisedForm), QStringLiteral("<x> + <y>"));
    // The value given to the second variable is remembered all the same.
    QCOMPARE(evaluator.variableValue(1), 2.0);
}

// An empty answer is refused too, but suppliedValue() then stays empty, whereas a run without an
// asker leaves "none" there.
void TestEvaluation::closedWindowIsRefused()
{
    MathEvaluator evaluator;
    ScriptedAsker asker({std::string()});
    QCOMPARE(q(evaluator.evaluate("<x> + 1", &asker).text), QStringLiteral("Missing variable value"));
    QCOMPARE(q(evaluator.suppliedValue()), QString());
}

// Exponent form is refused as an answer although the evaluator writes it in results. The last
// three rows are accepted: 5- is read as 5 and gives 5 + 1 = 6, and 0 counts as a value.
void TestEvaluation::refusedAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");

    QTest::newRow("letters") << "abc" << "Missing variable value";
    QTest::newRow("point") << "." << "Missing variable value";
    QTest::newRow("exponent form") << "1E+15" << "Missing variable value";
    QTest::newRow("none") << "none" << "Missing variable value";
    QTest::newRow("negative") << "-4" << "-3";
    QTest::newRow("trailing sign") << "5-" << "6";
    QTest::newRow("zero") << "0" << "1";
}

void TestEvaluation::refusedAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, result);
    MathEvaluator evaluator;
    ScriptedAsker asker({answer.toStdString()});
    QCOMPARE(q(evaluator.evaluate("<v> + 1", &asker).text), result);
}

// Values are remembered by a variable's place in the expression, not by its name. After <a> = 1
// and <b> = 2, <b> comes first in the second expression and is offered 1. That run leaves the
// second slot alone, so <z> and <y> are offered 1 and 2.
void TestEvaluation::rememberedValuesBySlot()
{
    MathEvaluator evaluator;
    ScriptedAsker first({"1", "2"});
    QCOMPARE(q(evaluator.evaluate("<a> + <b>", &first).text), QStringLiteral("3"));
    ScriptedAsker second({"1"});
    QCOMPARE(q(evaluator.evaluate("<b> * 10", &second).text), QStringLiteral("10"));
    QCOMPARE(q(second.questions.at(0).prompt), QStringLiteral("enter a value for <B>"));
    QCOMPARE(q(second.questions.at(0).offered), QStringLiteral("1"));
    ScriptedAsker third({"5", "6"});
    evaluator.evaluate("<z> + <y>", &third);
    QCOMPARE(q(third.questions.at(0).offered), QStringLiteral("1"));
    QCOMPARE(q(third.questions.at(1).offered), QStringLiteral("2"));
}

// A remembered 0 is treated like a slot that was not filled yet: the offer is empty.
void TestEvaluation::rememberedZeroNotOffered()
{
    MathEvaluator evaluator;
    ScriptedAsker first({"0", "0.125"});
    evaluator.evaluate("<a> + <b>", &first);
    ScriptedAsker second({"1", "1"});
    evaluator.evaluate("<a> + <b>", &second);
    QCOMPARE(q(second.questions.at(0).offered), QString());
    QCOMPARE(q(second.questions.at(1).offered), QStringLiteral("0.125"));
}

// 400 nines are digits alone but overflow a double. The message names the variable, and its slot
// reads 0, not infinity.
void TestEvaluation::variableValueTooLarge()
{
    MathEvaluator evaluator;
    ScriptedAsker asker({std::string(400, '9')});
    const MathEvaluator::Outcome outcome = evaluator.evaluate("<n> + 1", &asker);
    QCOMPARE(q(outcome.text), QStringLiteral("Value too large for <n>"));
    QCOMPARE(evaluator.variableValue(0), 0.0);
}

void TestEvaluation::noAskerRefusesEveryVariable()
{
    MathEvaluator evaluator;
    QCOMPARE(q(evaluator.evaluate("<x> + 1", nullptr).text), QStringLiteral("Missing variable value"));
    QCOMPARE(q(evaluator.suppliedValue()), QStringLiteral("none"));
}

namespace {
// Starts a second evaluation while the first waits for its value, as a user
// may do in the evaluator window.
class ReenteringAsker : public VariableAsker
{
public:
    explicit ReenteringAsker(MathEvaluator &evaluator) : m_evaluator(evaluator) {}
    // Runs inside the outer evaluate() call; the nested outcome is kept for the test to check once
    // that call has returned.
    std::optional<std::string> askValue(const std::string &, const std::string &,
                                        const std::string &) override
    {
        nested = m_evaluator.evaluate("1 + 1", nullptr);
        return "7";
    }
    MathEvaluator::Outcome nested;

private:
    MathEvaluator &m_evaluator;
};
} // namespace

// The inner call must not disturb the outer one, which still gives 7 * 2 = 14. The last evaluation
// shows that the evaluator accepts work again.
void TestEvaluation::evaluationWhileAskingIsRefused()
{
    MathEvaluator evaluator;
    ReenteringAsker asker(evaluator);
    const MathEvaluator::Outcome outcome = evaluator.evaluate("<x> * 2", &asker);
    QCOMPARE(asker.nested.status, Status::Busy);
    QCOMPARE(q(outcome.text), QStringLiteral("14"));
    QVERIFY(!evaluator.isAsking());
    QCOMPARE(q(evaluator.evaluate("1 + 1", nullptr).text), QStringLiteral("2"));
}

void TestEvaluation::longestExpressionEvaluates()
{
    // 200 tokens: a function, its argument and 99 further additions.
    QString text = "sin 0";
    for (int i = 0; i < 99; ++i)
        text += " + 1";
    MathEvaluator evaluator;
    evaluator.setTokensRequested(true);
    const MathEvaluator::Outcome outcome = evaluator.evaluate(text.toStdString(), nullptr);
    QCOMPARE(q(outcome.text), QStringLiteral("99"));
    // The token list has one CR for each token, so counting the bars counts the tokens.
    QCOMPARE(bars(evaluator.tokenListText()).count(QLatin1Char('|')), 200);
}

QTEST_APPLESS_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
