#include "mathevaluator.h"
#include "mathsession.h"
#include "testapp.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString cr = QStringLiteral("\r");
const QString eightSpaces(8, QLatin1Char(' '));

QString shown(const QString &text)
{
    return cr + eightSpaces + text;
}

} // namespace

// A session on fake services. Each question of the variable window is
// answered from inside its wait by the next scripted step; a question with no
// step left is backed out of and counted, so a test can never hang.
struct SessionFixture
{
    struct Question
    {
        QString prompt;
        QString offered;
    };
    using Step = std::function<void(MathSession &)>;

    SessionFixture()
    {
        QObject::connect(&session, &MathSession::focusRequested, &session,
                         [this](MathSession::Focus where) { focus.append(where); });
        QObject::connect(&session, &MathSession::variablePromptChanged, &session, [this] {
            QTimer::singleShot(0, &session, [this] {
                questions.append({session.variablePrompt(), session.variableValue()});
                if (steps.isEmpty()) {
                    ++unscripted;
                    session.backOutOfVariable();
                    return;
                }
                steps.takeFirst()(session);
            });
        });
        // A wait that no step can end (the window gone, say) would hang the
        // test: after three seconds it is backed out of and counted.
        watchdog.setInterval(100);
        QObject::connect(&watchdog, &QTimer::timeout, &session, [this] {
            if (!session.waitingForVariable() || questions.size() != questionsSeen) {
                questionsSeen = int(questions.size());
                ticksWaiting = 0;
                return;
            }
            if (++ticksWaiting >= 30) {
                ++stuck;
                ticksWaiting = 0;
                session.backOutOfVariable();
            }
        });
        watchdog.start();
    }

    // Types `text` into the value box and presses OK.
    static Step ok(const QString &text)
    {
        return [text](MathSession &s) {
            s.setVariableValue(text);
            s.acceptVariableValue();
        };
    }
    static Step exit()
    {
        return [](MathSession &s) { s.backOutOfVariable(); };
    }
    static Step closeBox()
    {
        return [](MathSession &s) { s.variableWindowClosed(); };
    }

    void evaluate(const QString &expression)
    {
        session.openMathEvaluator();
        session.setExpression(expression);
        focus.clear();
        session.evaluateExpression();
    }

    // The error reports shown, as "context number".
    QStringList reports() const
    {
        static const QRegularExpression report(QStringLiteral("^Error (\\d+) .*context = (.*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
        QStringList out;
        for (const FakeDesk::Message &m : t.desk.messages) {
            const QRegularExpressionMatch match = report.match(m.text);
            if (match.hasMatch())
                out.append(match.captured(2) + QLatin1Char(' ') + match.captured(1));
        }
        return out;
    }

    QStringList messageTitles() const
    {
        QStringList out;
        for (const FakeDesk::Message &m : t.desk.messages)
            out.append(m.title);
        return out;
    }

    // The program's own evaluator and session, with its error reports.
    TestApp t;
    matheval::MathEvaluator &evaluator = t.app.mathEvaluator();
    MathSession &session = t.app.math();
    QList<MathSession::Focus> focus;
    QList<Question> questions;
    QList<Step> steps;
    int unscripted = 0;
    int stuck = 0;
    QTimer watchdog;
    int questionsSeen = 0;
    int ticksWaiting = 0;
};

class TestMathSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingFromAnItemDoesNotEvaluate_data();
    void openingFromAnItemDoesNotEvaluate();
    void openingFromAHugeItemAnnouncesTheLimit();
    void reopeningStartsWithOneSpace();
    void emptyExpressionAsksForOne_data();
    void emptyExpressionAsksForOne();
    void resultsAndErrors_data();
    void resultsAndErrors();
    void invalidCharacterIsHighlightedInTheNormalisedText_data();
    void invalidCharacterIsHighlightedInTheNormalisedText();
    void tokenList_data();
    void tokenList();
    void traceOnlyAfterASuccess();
    void vocabularyAndExample();
    void copyPutsTheResultWithoutClearing();
    void copyFailureIsReported();
    void variableAnsweredGivesTheWhereClause();
    void variableWindowRefusesNonNumbers_data();
    void variableWindowRefusesNonNumbers();
    void backingOutStillAsksTheRest_data();
    void backingOutStillAsksTheRest();
    void answerGivenBeforeTheWaitStarts();
    void valuesSurviveClosingTheWindow();

    void evaluateWhileWaitingOnlyReminds_data();
    void evaluateWhileWaitingOnlyReminds();
    void closingWhileWaitingAbandonsTheEvaluation();
    void newExpressionWhileWaitingAbandonsTheEvaluation_data();
    void newExpressionWhileWaitingAbandonsTheEvaluation();
    void abandonedEvaluationLeavesTheEvaluatorReady();

private:
    std::unique_ptr<SessionFixture> m_f;
};

void TestMathSession::init()
{
    m_f = std::make_unique<SessionFixture>();
}

void TestMathSession::cleanup()
{
    QCOMPARE(m_f->unscripted, 0);
    QCOMPARE(m_f->stuck, 0);
    QVERIFY(!m_f->session.waitingForVariable());
    m_f.reset();
}

void TestMathSession::openingFromAnItemDoesNotEvaluate_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("expression");
    QTest::newRow("labelled") << "[calc] 2 * 3" << "2 * 3";
    QTest::newRow("plain") << "  1 + 1 " << "1 + 1";
    QTest::newRow("no row selected") << "" << "";
}

void TestMathSession::openingFromAnItemDoesNotEvaluate()
{
    QFETCH(QString, row);
    QFETCH(QString, expression);
    MathSession &s = m_f->session;
    QSignalSpy shownSpy(&s, &MathSession::evaluatorShown);
    s.evaluateSelectedItem(row);
    QCOMPARE(shownSpy.count(), 1);
    QVERIFY(s.evaluatorOpen());
    QCOMPARE(s.expression(), expression);
    QCOMPARE(s.resultArea(), QString());
    QCOMPARE(s.standardisedForm(), QString());
    QCOMPARE(s.mathResultText(), QString());
    QCOMPARE(m_f->focus, QList<MathSession::Focus>{MathSession::Focus::ExpressionEnd});
    QVERIFY(m_f->t.desk.timed.isEmpty());
}

void TestMathSession::openingFromAHugeItemAnnouncesTheLimit()
{
    m_f->session.evaluateSelectedItem(QStringLiteral("[x] 1\t+ ") + QString(70000, QLatin1Char('1')));
    QCOMPARE(m_f->t.desk.timed.size(), 1);
    QCOMPARE(m_f->t.desk.timed.first().text, QStringLiteral("function limit 64k"));
    QVERIFY(m_f->session.expression().startsWith(QStringLiteral("1\t+ 1")));
}

void TestMathSession::reopeningStartsWithOneSpace()
{
    MathSession &s = m_f->session;
    s.openMathEvaluator();
    QCOMPARE(s.expression(), QStringLiteral(" "));
    s.setExpression(QStringLiteral("1 + 2"));
    s.evaluateExpression();
    QCOMPARE(s.resultArea(), shown(QStringLiteral("3")));
    // Opening an open window keeps what it shows.
    s.openMathEvaluator();
    QCOMPARE(s.expression(), QStringLiteral("1 + 2"));
    QCOMPARE(s.resultArea(), shown(QStringLiteral("3")));

    QSignalSpy closed(&s, &MathSession::evaluatorClosed);
    s.closeEvaluator();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!s.evaluatorOpen());
    s.openMathEvaluator();
    QCOMPARE(s.expression(), QStringLiteral(" "));
    QCOMPARE(s.standardisedForm(), QString());
    QCOMPARE(s.resultArea(), QString());
    // The last result is the evaluator's, not the window's: Copy still has it.
    QCOMPARE(s.mathResultText(), QStringLiteral("3"));
}

void TestMathSession::emptyExpressionAsksForOne_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("empty") << "";
    QTest::newRow("one space, as opened") << " ";
    QTest::newRow("blanks and line breaks") << "  \r\n  \n ";
}

void TestMathSession::emptyExpressionAsksForOne()
{
    QFETCH(QString, expression);
    MathSession &s = m_f->session;
    m_f->evaluate(QStringLiteral("1 + 1"));
    m_f->evaluate(expression);
    QCOMPARE(s.expression(), MathSession::emptyExpressionPrompt);
    QCOMPARE(m_f->focus, QList<MathSession::Focus>{MathSession::Focus::ExpressionAll});
    QCOMPARE(s.resultArea(), QString());
    QCOMPARE(s.standardisedForm(), QString());
    QCOMPARE(s.mathResultText(), QString());
    // Evaluating the prompt itself is an unrecognised word, not a crash.
    s.evaluateExpression();
    QCOMPARE(s.resultArea(), shown(QStringLiteral("Token 1 is not recognised")));
}

void TestMathSession::resultsAndErrors_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("standardised");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("copied");
    QTest::newRow("standardised numbers") << "007 + .50" << "7 + 0.5" << "7.5" << "7.5";
    QTest::newRow("stored example") << MathSession::storedExample
                                    << "int ( 57 ^ 2.09 ) mod 3 - sin ( 0.1736 + pi / 3 ) + 1 / ( 1 - 1 / 1.067 ^ 23 )"
                                    << "0.350980360306356" << "0.350980360306356";
    QTest::newRow("unrecognised word keeps the form") << "2 + x" << "2 + x" << "Token 3 is not recognised" << "";
    QTest::newRow("syntax error") << "2 3" << "2 3" << "Missing operator at token 2" << "";
    QTest::newRow("zero divide") << "1 / 0" << "1 / 0" << "zero divide" << "";
    QTest::newRow("layout error has no form") << "((1)" << "" << "Syntax - unbalanced parentheses" << "";
}

void TestMathSession::resultsAndErrors()
{
    QFETCH(QString, expression);
    QFETCH(QString, standardised);
    QFETCH(QString, result);
    QFETCH(QString, copied);
    MathSession &s = m_f->session;
    m_f->evaluate(expression);
    QCOMPARE(s.standardisedForm(), standardised);
    QCOMPARE(s.resultArea(), shown(result));
    QCOMPARE(s.mathResultText(), copied);
    QCOMPARE(s.expression(), expression);
    QCOMPARE(m_f->focus, QList<MathSession::Focus>{MathSession::Focus::ExpressionEnd});
    QVERIFY(m_f->t.desk.messages.isEmpty());
}

void TestMathSession::invalidCharacterIsHighlightedInTheNormalisedText_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("hash") << "2 # 3" << "2 # 3" << 2 << 1;
    QTest::newRow("after spaced parentheses") << "(1+2)#" << "( 1+2 ) #" << 8 << 1;
    QTest::newRow("after squeezed blanks") << "  1   +\r\n\t2" << "1 + \t2" << 4 << 1;
    QTest::newRow("letter outside ascii") << "2 * \u00e9" << "2 * \u00e9" << 4 << 1;
    QTest::newRow("character beyond the bmp") << "1 + \U0001F600" << "1 + \U0001F600" << 4 << 2;
}

void TestMathSession::invalidCharacterIsHighlightedInTheNormalisedText()
{
    QFETCH(QString, expression);
    QFETCH(QString, normalised);
    QFETCH(int, start);
    QFETCH(int, length);
    MathSession &s = m_f->session;
    m_f->evaluate(expression);
    QCOMPARE(s.resultArea(), shown(QStringLiteral("Invalid character at position %1").arg(start + 1)));
    QCOMPARE(s.standardisedForm(), normalised);
    QCOMPARE(s.highlightStart(), qsizetype(start));
    QCOMPARE(s.highlightLength(), qsizetype(length));
    // The focus stays on the highlighted character, not in the expression box.
    QCOMPARE(m_f->focus, QList<MathSession::Focus>{MathSession::Focus::StandardisedCharacter});
    QCOMPARE(s.expression(), expression);
}

void TestMathSession::tokenList_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("listing");
    QTest::newRow("unrecognised token listed")
        << "2 + x" << "Token 3 is not recognised"
        << QStringLiteral(" 1      number              2\n 2      operator            +\n 3      "
                          "                    x\n");
    QTest::newRow("nothing to see") << "2 # 3" << "Invalid character at position 3" << "nothing to see";
    QTest::newRow("after a result") << "2 * pi" << "6.28318530717958"
                                    << QStringLiteral(" 1      number              2\n 2      operator            *\n"
                                                      " 3      constant            pi\n");
}

void TestMathSession::tokenList()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    QFETCH(QString, listing);
    MathSession &s = m_f->session;
    s.openMathEvaluator();
    s.setExpression(expression);
    s.evaluateWithTokens();
    QCOMPARE(s.resultArea(), shown(result));
    QCOMPARE(m_f->t.desk.messages.size(), 1);
    QCOMPARE(m_f->t.desk.messages.first().title, QStringLiteral("Token List"));
    QCOMPARE(m_f->t.desk.messages.first().text, listing);
    QCOMPARE(m_f->t.desk.messages.first().buttons, MessageButtons::Ok);
    // The request lasts for one evaluation only.
    s.evaluateExpression();
    QCOMPARE(m_f->t.desk.messages.size(), 1);
    QVERIFY(!m_f->evaluator.tokensRequested());
}

void TestMathSession::traceOnlyAfterASuccess()
{
    MathSession &s = m_f->session;
    s.openMathEvaluator();
    s.setExpression(QStringLiteral("1 / 0"));
    s.evaluateWithTrace();
    QCOMPARE(s.resultArea(), shown(QStringLiteral("zero divide")));
    QVERIFY(m_f->t.desk.messages.isEmpty());

    s.setExpression(QStringLiteral("2 ^ 3"));
    s.evaluateWithTrace();
    QCOMPARE(s.resultArea(), shown(QStringLiteral("8")));
    QCOMPARE(m_f->messageTitles(), QStringList{QStringLiteral("Trace")});
    // The failed evaluation's line does not come ahead of this one's.
    QCOMPARE(m_f->t.desk.messages.first().text, QStringLiteral("\n^    2    3    -->  8"));
    QVERIFY(!m_f->evaluator.traceRequested());

    s.setExpression(MathSession::storedExample);
    s.evaluateWithTrace();
    QCOMPARE(m_f->t.desk.messages.size(), 2);
    QCOMPARE(m_f->t.desk.messages.last().text.count(QLatin1Char('\n')), 12);
    QVERIFY(m_f->t.desk.messages.last().text.endsWith(
        QStringLiteral("+    -0.939373132691334    1.29035349299769    -->  0.350980360306356")));
}

void TestMathSession::vocabularyAndExample()
{
    MathSession &s = m_f->session;
    s.openMathEvaluator();
    s.showVocabulary();
    QCOMPARE(m_f->messageTitles(), QStringList{QStringLiteral("Vocabulary")});
    const QString listing = m_f->t.desk.messages.first().text;
    QVERIFY(listing.startsWith(QStringLiteral("operator            +\n")));
    QVERIFY(listing.endsWith(QStringLiteral("parentheses      (   )  as required")));
    QCOMPARE(listing.count(QLatin1Char('\n')), 18);
    QCOMPARE(m_f->focus.last(), MathSession::Focus::ExpressionEnd);

    m_f->focus.clear();
    s.loadExample();
    QCOMPARE(s.expression(), MathSession::storedExample);
    QCOMPARE(m_f->focus, QList<MathSession::Focus>{MathSession::Focus::ExpressionEnd});
    QCOMPARE(s.resultArea(), QString());
}

void TestMathSession::copyPutsTheResultWithoutClearing()
{
    MathSession &s = m_f->session;
    FakeClipboard &clip = m_f->t.clipboard;
    m_f->evaluate(QStringLiteral("2 * 3"));
    s.copyResult();
    QCOMPARE(clip.held(), QStringLiteral("6"));
    QCOMPARE(clip.clears, 0);

    // An error leaves nothing to copy.
    m_f->evaluate(QStringLiteral("1 / 0"));
    s.copyResult();
    QCOMPARE(clip.held(), QString());

    m_f->evaluate(QStringLiteral("2 * 3"));
    m_f->focus.clear();
    s.clear();
    QCOMPARE(s.expression(), QString());
    QCOMPARE(s.standardisedForm(), QString());
    QCOMPARE(s.resultArea(), QString());
    QCOMPARE(m_f->focus, QList<MathSession::Focus>{MathSession::Focus::ExpressionEnd});
    clip.put(QStringLiteral("something else"));
    s.copyResult();
    QCOMPARE(clip.held(), QString());
    QCOMPARE(clip.sets, 3);
    QCOMPARE(clip.clears, 0);
    QVERIFY(m_f->reports().isEmpty());
}

void TestMathSession::copyFailureIsReported()
{
    m_f->evaluate(QStringLiteral("2 * 3"));
    m_f->t.clipboard.busyFor = 1;
    m_f->session.copyResult();
    QCOMPARE(m_f->reports(), QStringList{QStringLiteral("Command8_Click 521")});
    m_f->session.copyResult();
    QCOMPARE(m_f->t.clipboard.held(), QStringLiteral("6"));
}

void TestMathSession::variableAnsweredGivesTheWhereClause()
{
    MathSession &s = m_f->session;
    QString formWhileAsked;
    m_f->steps = {[&formWhileAsked](MathSession &session) {
        formWhileAsked = session.standardisedForm();
        SessionFixture::ok(QStringLiteral("3"))(session);
    }};
    m_f->evaluate(QStringLiteral("<x> * 2"));
    QCOMPARE(m_f->questions.size(), 1);
    QCOMPARE(m_f->questions.first().prompt, QStringLiteral("enter a value for <X>"));
    QCOMPARE(m_f->questions.first().offered, QString());
    QCOMPARE(formWhileAsked, QStringLiteral("<x> * 2"));
    QCOMPARE(s.standardisedForm(), QStringLiteral("<x> * 2\r\nwhere    <x> = 3"));
    QCOMPARE(s.resultArea(), shown(QStringLiteral("6")));
    QVERIFY(!s.variableWindowOpen());
    QVERIFY(!s.waitingForVariable());

    // The remembered 3 is offered next time; 0 is never offered.
    m_f->steps = {SessionFixture::ok(QStringLiteral("0"))};
    m_f->evaluate(QStringLiteral("<y> + 1"));
    QCOMPARE(m_f->questions.last().offered, QStringLiteral("3"));
    QCOMPARE(s.resultArea(), shown(QStringLiteral("1")));
    m_f->steps = {SessionFixture::ok(QStringLiteral("4"))};
    m_f->evaluate(QStringLiteral("<z> + 1"));
    QCOMPARE(m_f->questions.last().offered, QString());
}

void TestMathSession::variableWindowRefusesNonNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces only") << "   ";
    QTest::newRow("lone point") << ".";
    QTest::newRow("lone sign") << "-";
}

void TestMathSession::variableWindowRefusesNonNumbers()
{
    QFETCH(QString, typed);
    MathSession &s = m_f->session;
    QString errorAfterRefusal;
    bool openAfterRefusal = false;
    QString valueAfterRefusal;
    m_f->steps = {[&](MathSession &session) {
        QSignalSpy focusSpy(&session, &MathSession::variableFocusRequested);
        SessionFixture::ok(typed)(session);
        errorAfterRefusal = session.variableError();
        openAfterRefusal = session.variableWindowOpen() && session.waitingForVariable();
        valueAfterRefusal = session.variableValue();
        QCOMPARE(focusSpy.count(), 1);
        // Coming back to the window empties the error line.
        session.variableWindowActivated();
        QCOMPARE(session.variableError(), QString());
        SessionFixture::ok(QStringLiteral(" 5 "))(session);
    }};
    m_f->evaluate(QStringLiteral("<x> + 1"));
    QCOMPARE(errorAfterRefusal, QStringLiteral("Please enter a numeric value"));
    QVERIFY(openAfterRefusal);
    QCOMPARE(valueAfterRefusal, typed.trimmed());
    QCOMPARE(s.variableValue(), QStringLiteral("5"));
    QCOMPARE(s.standardisedForm(), QStringLiteral("<x> + 1\r\nwhere    <x> = 5"));
    QCOMPARE(s.resultArea(), shown(QStringLiteral("6")));
}

void TestMathSession::backingOutStillAsksTheRest_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit") << "exit";
    QTest::newRow("close box") << "close";
}

void TestMathSession::backingOutStillAsksTheRest()
{
    QFETCH(QString, how);
    MathSession &s = m_f->session;
    m_f->steps = {how == QLatin1String("exit") ? SessionFixture::exit() : SessionFixture::closeBox(),
                  SessionFixture::ok(QStringLiteral("2"))};
    m_f->evaluate(QStringLiteral("<a> + <b>"));
    QCOMPARE(m_f->questions.size(), 2);
    QCOMPARE(m_f->questions.at(0).prompt, QStringLiteral("enter a value for <A>"));
    QCOMPARE(m_f->questions.at(1).prompt, QStringLiteral("enter a value for <B>"));
    QCOMPARE(s.resultArea(), shown(QStringLiteral("Missing variable value")));
    QCOMPARE(s.standardisedForm(), QStringLiteral("<a> + <b>"));
    QCOMPARE(s.mathResultText(), QString());
    QCOMPARE(m_f->evaluator.suppliedValue(), std::string("2"));
}

// A window that answers at once, before the program starts waiting.
void TestMathSession::answerGivenBeforeTheWaitStarts()
{
    MathSession &s = m_f->session;
    QMetaObject::Connection c = connect(&s, &MathSession::variableWindowShown, &s, [&s] {
        s.setVariableValue(QStringLiteral("7"));
        s.acceptVariableValue();
    });
    m_f->steps = {[](MathSession &) {}};
    m_f->evaluate(QStringLiteral("<q> - 1"));
    disconnect(c);
    QCOMPARE(s.resultArea(), shown(QStringLiteral("6")));
    QCoreApplication::processEvents();
    QCOMPARE(m_f->questions.size(), 1);
}

void TestMathSession::valuesSurviveClosingTheWindow()
{
    MathSession &s = m_f->session;
    m_f->steps = {SessionFixture::ok(QStringLiteral("1")), SessionFixture::ok(QStringLiteral("2"))};
    m_f->evaluate(QStringLiteral("<a> + <b>"));
    QCOMPARE(s.resultArea(), shown(QStringLiteral("3")));
    s.closeEvaluator();

    m_f->steps = {[](MathSession &session) { session.acceptVariableValue(); }};
    s.evaluateSelectedItem(QStringLiteral("<b> * 10"));
    s.evaluateExpression();
    QCOMPARE(m_f->questions.last().offered, QStringLiteral("1"));
    QCOMPARE(s.resultArea(), shown(QStringLiteral("10")));
}

void TestMathSession::evaluateWhileWaitingOnlyReminds_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Evaluate") << "evaluate";
    QTest::newRow("Tokens") << "tokens";
    QTest::newRow("Trace") << "trace";
}

// Another evaluation cannot start inside the wait: the click brings the
// question forward again and changes nothing of the waiting evaluation.
void TestMathSession::evaluateWhileWaitingOnlyReminds()
{
    QFETCH(QString, button);
    MathSession &s = m_f->session;
    QSignalSpy shownSpy(&s, &MathSession::variableWindowShown);
    QString resultDuringWait;
    m_f->steps = {[&](MathSession &session) {
        session.setExpression(QStringLiteral("100 + 1"));
        if (button == QLatin1String("evaluate"))
            session.evaluateExpression();
        else if (button == QLatin1String("tokens"))
            session.evaluateWithTokens();
        else
            session.evaluateWithTrace();
        resultDuringWait = session.resultArea();
        QVERIFY(session.waitingForVariable());
        QVERIFY(session.variableWindowOpen());
        SessionFixture::ok(QStringLiteral("4"))(session);
    }};
    m_f->evaluate(QStringLiteral("<x> * 2"));
    QCOMPARE(shownSpy.count(), 2);
    QCOMPARE(resultDuringWait, QString());
    QCOMPARE(s.resultArea(), shown(QStringLiteral("8")));
    QCOMPARE(s.standardisedForm(), QStringLiteral("<x> * 2\r\nwhere    <x> = 4"));
    // The refused Tokens or Trace click showed nothing and left no request behind.
    QVERIFY(m_f->t.desk.messages.isEmpty());
    QVERIFY(!m_f->evaluator.tokensRequested());
    QVERIFY(!m_f->evaluator.traceRequested());
    // The expression now typed is the next evaluation's.
    s.evaluateExpression();
    QCOMPARE(s.resultArea(), shown(QStringLiteral("101")));
}

void TestMathSession::closingWhileWaitingAbandonsTheEvaluation()
{
    MathSession &s = m_f->session;
    QSignalSpy hidden(&s, &MathSession::variableWindowHidden);
    QSignalSpy closed(&s, &MathSession::evaluatorClosed);
    m_f->steps = {SessionFixture::ok(QStringLiteral("5")), [](MathSession &session) { session.closeEvaluator(); }};
    m_f->evaluate(QStringLiteral("<a> + <b> + <c>"));
    // Closed at the second question: the third is never asked.
    QCOMPARE(m_f->questions.size(), 2);
    QCOMPARE(closed.count(), 1);
    QVERIFY(hidden.count() >= 2);
    QVERIFY(!s.evaluatorOpen());
    QVERIFY(!s.variableWindowOpen());
    QCOMPARE(s.resultArea(), QString());
    QCOMPARE(s.mathResultText(), QString());
    QCOMPARE(s.standardisedForm(), QString());
    QVERIFY(m_f->focus.isEmpty());
    QVERIFY(m_f->t.desk.messages.isEmpty());
}

void TestMathSession::newExpressionWhileWaitingAbandonsTheEvaluation_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expression");
    QTest::newRow("Alt+M on another item") << "item" << "9 - 1";
    QTest::newRow("Clear") << "clear" << "";
    QTest::newRow("Example") << "example" << MathSession::storedExample;
}

void TestMathSession::newExpressionWhileWaitingAbandonsTheEvaluation()
{
    QFETCH(QString, action);
    QFETCH(QString, expression);
    MathSession &s = m_f->session;
    m_f->steps = {[&](MathSession &session) {
        if (action == QLatin1String("item"))
            session.evaluateSelectedItem(QStringLiteral("[next] 9 - 1"));
        else if (action == QLatin1String("clear"))
            session.clear();
        else
            session.loadExample();
        QVERIFY(!session.variableWindowOpen());
    }};
    m_f->evaluate(QStringLiteral("<x> + <y>"));
    QCOMPARE(m_f->questions.size(), 1);
    QVERIFY(s.evaluatorOpen());
    QCOMPARE(s.expression(), expression);
    QCOMPARE(s.standardisedForm(), QString());
    QCOMPARE(s.resultArea(), QString());
    QCOMPARE(m_f->focus, QList<MathSession::Focus>{MathSession::Focus::ExpressionEnd});
}

void TestMathSession::abandonedEvaluationLeavesTheEvaluatorReady()
{
    MathSession &s = m_f->session;
    m_f->steps = {[](MathSession &session) { session.closeEvaluator(); }};
    m_f->evaluate(QStringLiteral("<x> + 1"));
    QCOMPARE(s.resultArea(), QString());

    m_f->steps = {SessionFixture::ok(QStringLiteral("2"))};
    s.evaluateSelectedItem(QStringLiteral("<x> + 1"));
    s.evaluateWithTrace();
    QCOMPARE(s.resultArea(), shown(QStringLiteral("3")));
    QCOMPARE(m_f->messageTitles(), QStringList{QStringLiteral("Trace")});
    QCOMPARE(m_f->t.desk.messages.first().text, QStringLiteral("\n+    2    1    -->  3"));
}

QTEST_GUILESS_MAIN(TestMathSession)
#include "tst_mathsession.moc"
