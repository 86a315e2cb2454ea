// The reduction of a token table on its own, including the consistency
// checks that tables built by the tokenizer never reach.

#include "testsupport.h"
#include "tokenevaluator.h"

#include <QtTest>

using namespace matheval;

class TestTokenEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void consistencyChecks_data();
    void consistencyChecks();
    void failedOperationIsTraced_data();
    void failedOperationIsTraced();
    void variablesBySlot();
    void resultStaysInTable();

private:
    static TokenTable table(const QStringList &texts, const QList<int> &kinds);
};

TokenTable TestTokenEvaluator::table(const QStringList &texts, const QList<int> &kinds)
{
    TokenTable tokens;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        tokens.append(texts.at(i).toStdString());
        tokens.setKind(int(i), TokenKind(kinds.at(i)));
    }
    return tokens;
}

void TestTokenEvaluator::consistencyChecks_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown constant") << QStringList{"1", "+", "tau"} << QList<int>{1, 3, 2}
                                      << "Unrecognised constant (tau)";
    QTest::newRow("variable without slot") << QStringList{"<q>", "+", "1"} << QList<int>{6, 3, 1}
                                           << "Logic error (5)";
    QTest::newRow("empty range") << QStringList{"(", ")", "+", "1"} << QList<int>{5, 5, 3, 1}
                                 << "Logic error (1)";
    QTest::newRow("operator without meaning") << QStringList{"1", "%", "2"} << QList<int>{1, 3, 1}
                                              << "Logic error (2)";
    QTest::newRow("function without meaning") << QStringList{"foo", "2"} << QList<int>{4, 1}
                                              << "Logic error (3)";
    QTest::newRow("neither operator nor function") << QStringList{"1", "2", "3"} << QList<int>{1, 1, 1}
                                                   << "Logic error (4)";
    QTest::newRow("operator first in brackets") << QStringList{"(", "-", "3", "+", "1", ")"}
                                                << QList<int>{5, 3, 1, 3, 1, 5} << "Logic error (4)";
}

void TestTokenEvaluator::consistencyChecks()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, message);
    TokenTable tokens = table(texts, kinds);
    VariableSlots variables;
    TokenEvaluator evaluator(tokens, variables);
    QVERIFY(!evaluator.evaluateTokens());
    QCOMPARE(q(evaluator.errorMessage()), message);
    QCOMPARE(evaluator.mathResult(), 0.0);
}

void TestTokenEvaluator::failedOperationIsTraced_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("trace");

    QTest::newRow("zero divide") << QStringList{"1", "/", "0"} << "zero divide" << "|/    1    0    -->  0";
    QTest::newRow("out of range") << QStringList{"10", "^", "400"} << "Result out of range"
                                  << "|^    10    400    -->  0";
    QTest::newRow("after a good step") << QStringList{"2", "*", "3", "mod", "0"} << "zero divide"
                                       << "|mod    3    0    -->  0";
    QTest::newRow("negative base") << QStringList{"-2", "exp", "2", "+", "1"}
                                   << "exponential with negative base"
                                   << "|exp    -2    2    -->  0";
}

void TestTokenEvaluator::failedOperationIsTraced()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(QString, trace);
    QList<int> kinds;
    for (qsizetype i = 0; i < texts.size(); ++i)
        kinds << (i % 2 ? int(TokenKind::Operator) : int(TokenKind::Number));
    TokenTable tokens = table(texts, kinds);
    VariableSlots variables;
    TokenEvaluator evaluator(tokens, variables);
    std::string traceText;
    evaluator.setTraceText(&traceText);
    QVERIFY(!evaluator.evaluateTokens());
    QCOMPARE(q(evaluator.errorMessage()), message);
    QCOMPARE(bars(traceText), trace);
}

void TestTokenEvaluator::variablesBySlot()
{
    TokenTable tokens = table({"<y>", "*", "<x>", "-", "<y>"}, {6, 3, 6, 3, 6});
    VariableSlots variables;
    variables.names[0] = "<x>";
    variables.names[1] = "<y>";
    variables.values[0] = 1.5;
    variables.values[1] = 4;
    variables.count = 2;
    TokenEvaluator evaluator(tokens, variables);
    QVERIFY(evaluator.evaluateTokens());
    QCOMPARE(evaluator.mathResult(), 2.0);
}

void TestTokenEvaluator::resultStaysInTable()
{
    TokenTable tokens = table({"(", "1", "+", "2", ")", "*", "(", "2", ")"}, {5, 1, 3, 1, 5, 3, 5, 1, 5});
    VariableSlots variables;
    TokenEvaluator evaluator(tokens, variables);
    QVERIFY(evaluator.evaluateTokens());
    QCOMPARE(evaluator.mathResult(), 6.0);
    QCOMPARE(tokens.count(), 1);
    QCOMPARE(q(tokens.text(0)), QStringLiteral("6"));
    QCOMPARE(int(tokens.kind(0)), int(TokenKind::Number));
    QCOMPARE(q(tokens.text(1)), QString());
    QCOMPARE(int(tokens.kind(1)), int(TokenKind::None));
}

QTEST_APPLESS_MAIN(TestTokenEvaluator)
#include "tst_tokenevaluator.moc"
