#include "mathsession.h"

#include "apperror.h"
#include "clipboard.h"
#include "desk.h"
#include "errorreport.h"
#include "feedback.h"
#include "numbertext.h"
#include "textrules.h"
#include "unlabelled.h"

#include <QEventLoop>
#include <QScopedValueRollback>

using Status = matheval::MathEvaluator::Status;

const QString MathSession::storedExample =
    QStringLiteral("int(57 ^   2.09)  MoD 3 - sin(0.1736 + pi / 3) + 1 / (1 - 1 /  1.067 ^ 23)");
const QString MathSession::emptyExpressionPrompt = QStringLiteral("Enter a math expression");

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// The evaluator ends its listing lines with a CR; a message box breaks lines at LF.
QString forMessageBox(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Sets a request flag of the evaluator for one evaluation, however it ends.
class RequestScope
{
public:
    RequestScope(matheval::MathEvaluator &evaluator, void (matheval::MathEvaluator::*set)(bool))
        : m_evaluator(evaluator), m_set(set)
    {
        (m_evaluator.*m_set)(true);
    }
    ~RequestScope() { (m_evaluator.*m_set)(false); }
    RequestScope(const RequestScope &) = delete;
    RequestScope &operator=(const RequestScope &) = delete;

private:
    matheval::MathEvaluator &m_evaluator;
    void (matheval::MathEvaluator::*m_set)(bool);
};

} // namespace

MathSession::MathSession(matheval::MathEvaluator &evaluator, Clipboard &clipboard, Desk &desk,
                         Feedback &feedback, ErrorReport &errors, QObject *parent)
    : QObject(parent),
      m_evaluator(evaluator),
      m_clipboard(clipboard),
      m_desk(desk),
      m_feedback(feedback),
      m_errors(errors)
{
}

MathSession::~MathSession()
{
    if (m_waitLoop)
        m_waitLoop->quit();
}

// The evaluator window

void MathSession::openMathEvaluator()
{
    m_evaluator.initVocabulary();
    if (!m_open) {
        // A fresh window: the expression box holds one space, the rest is empty.
        m_open = true;
        setExpressionText(QStringLiteral(" "));
        setStandardisedForm(QString());
        setResultArea(QString());
    }
    emit evaluatorShown();
}

void MathSession::evaluateSelectedItem(const QString &rowText)
{
    const TextRules::Result cleaned = unlabelledText(rowText);
    if (cleaned.overLimit)
        m_feedback.timed_msg(QStringLiteral("function limit 64k"));
    const QString &text = cleaned.text;
    abandonQuestion();
    openMathEvaluator();
    setExpressionText(text);
    emit focusRequested(Focus::ExpressionEnd);
}

void MathSession::evaluateExpression()
{
    if (m_waiting) {
        remindOfQuestion();
        return;
    }
    runEvaluation();
}

void MathSession::evaluateWithTokens()
{
    if (m_waiting) {
        remindOfQuestion();
        return;
    }
    const RequestScope tokens(m_evaluator, &matheval::MathEvaluator::setTokensRequested);
    runEvaluation();
}

void MathSession::evaluateWithTrace()
{
    if (m_waiting) {
        remindOfQuestion();
        return;
    }
    const RequestScope trace(m_evaluator, &matheval::MathEvaluator::setTraceRequested);
    runEvaluation();
}

void MathSession::runEvaluation()
{
    m_refocusExpression = true;
    m_abandoned = false;
    m_highlightStart = 0;
    m_highlightLength = 0;
    setResultArea(QString());
    setStandardisedForm(QString());
    m_mathResultText.clear();
    const matheval::MathEvaluator::Outcome outcome = m_evaluator.evaluate(m_expression.toStdString(), this);
    // Closed or given another expression while a value was asked for: the
    // outcome belongs to nothing on the screen any more.
    if (m_abandoned)
        return;
    showOutcome(outcome);
}

void MathSession::showOutcome(const matheval::MathEvaluator::Outcome &outcome)
{
    switch (outcome.status) {
    case Status::Busy:
        remindOfQuestion();
        return;
    case Status::EmptyExpression:
        setExpressionText(emptyExpressionPrompt);
        emit focusRequested(Focus::ExpressionAll);
        return;
    case Status::Error:
        if (outcome.invalidPosition > 0) {
            m_refocusExpression = false;
            highlightInvalidCharacter(outcome.invalidPosition);
        } else {
            setStandardisedForm(fromStd(outcome.standardisedForm));
        }
        showResult(fromStd(outcome.text));
        if (m_refocusExpression)
            emit focusRequested(Focus::ExpressionEnd);
        if (m_evaluator.tokensRequested())
            showTokenList();
        return;
    case Status::Result:
        setStandardisedForm(fromStd(outcome.standardisedForm));
        m_mathResultText = fromStd(outcome.text);
        showResult(m_mathResultText);
        emit focusRequested(Focus::ExpressionEnd);
        if (m_evaluator.tokensRequested())
            showTokenList();
        if (m_evaluator.traceRequested())
            showTrace();
        return;
    }
}

// The position counts in the normalised text, which the expression box does
// not show; the standardised-form box, empty after this error, shows it, so
// the selection there falls on the very character the message names.
void MathSession::highlightInvalidCharacter(int position)
{
    const QString normalised = fromStd(m_evaluator.mathExpression());
    setStandardisedForm(normalised);
    // Every character before the first invalid one is ASCII, so the position
    // in the evaluator's bytes is the position in the text.
    const qsizetype start = qBound(qsizetype(0), qsizetype(position) - 1, normalised.size());
    qsizetype length = start < normalised.size() ? 1 : 0;
    if (length == 1 && normalised.at(start).isHighSurrogate() && start + 1 < normalised.size())
        length = 2;
    m_highlightStart = start;
    m_highlightLength = length;
    emit focusRequested(Focus::StandardisedCharacter);
}

void MathSession::showResult(const QString &text)
{
    setResultArea(QLatin1Char('\r') + QString(8, QLatin1Char(' ')) + text);
}

void MathSession::showTokenList()
{
    QString listing = fromStd(m_evaluator.tokenListText());
    if (listing.isEmpty())
        listing = QStringLiteral("nothing to see");
    m_desk.messageBox(forMessageBox(listing), MessageButtons::Ok, QStringLiteral("Token List"), false);
}

void MathSession::showTrace()
{
    m_desk.messageBox(forMessageBox(fromStd(m_evaluator.takeTraceText())), MessageButtons::Ok,
                      QStringLiteral("Trace"), false);
}

void MathSession::clear()
{
    abandonQuestion();
    setExpressionText(QString());
    setStandardisedForm(QString());
    setResultArea(QString());
    m_mathResultText.clear();
    emit focusRequested(Focus::ExpressionEnd);
}

void MathSession::showVocabulary()
{
    m_desk.messageBox(forMessageBox(fromStd(m_evaluator.vocabularyListing())), MessageButtons::Ok,
                      QStringLiteral("Vocabulary"), false);
    emit focusRequested(Focus::ExpressionEnd);
}

void MathSession::loadExample()
{
    abandonQuestion();
    setExpressionText(storedExample);
    emit focusRequested(Focus::ExpressionEnd);
}

void MathSession::copyResult()
{
    // Set text alone, as the evaluator always did: no clearing first and no
    // title refresh (the next timer tick shows the new clipboard text).
    try {
        m_clipboard.setText(m_mathResultText);
    } catch (const AppError &error) {
        m_errors.setErrorContext(QStringLiteral("Command8_Click"));
        m_errors.reportError(error, false);
    }
}

void MathSession::closeEvaluator()
{
    abandonQuestion();
    hideVariableWindow();
    m_open = false;
    emit evaluatorClosed();
}

void MathSession::setExpression(const QString &text)
{
    m_expression = text;
}

void MathSession::setExpressionText(const QString &text)
{
    m_expression = text;
    emit expressionChanged(m_expression);
}

void MathSession::setStandardisedForm(const QString &text)
{
    if (text == m_standardisedForm)
        return;
    m_standardisedForm = text;
    emit standardisedFormChanged(m_standardisedForm);
}

void MathSession::setResultArea(const QString &text)
{
    if (text == m_resultArea)
        return;
    m_resultArea = text;
    emit resultAreaChanged(m_resultArea);
}

// The variable window

std::optional<std::string> MathSession::askValue(const std::string &, const std::string &prompt,
                                                 const std::string &offeredValue)
{
    if (m_abandoned)
        return std::nullopt;
    // The user sees the standardised form while answering.
    setStandardisedForm(fromStd(m_evaluator.mathExpression()));
    setVariablePrompt(fromStd(prompt));
    m_variableValue = fromStd(offeredValue);
    emit variableValueChanged(m_variableValue);
    // Emptied whatever it held, so the window's design text goes too.
    m_variableError.clear();
    emit variableErrorChanged(m_variableError);
    m_answer.reset();
    m_answered = false;
    {
        const QScopedValueRollback waiting(m_waiting, true);
        m_variableWindowOpen = true;
        emit variableWindowShown();
        emit variableFocusRequested();

        if (!m_answered && !m_abandoned) {
            QEventLoop loop;
            const QScopedValueRollback waitLoop(m_waitLoop, &loop);
            loop.exec();
        }
    }
    if (!m_answered) {
        // Abandoned, or the program is ending (its event loops are told to
        // stop): ask for nothing more.
        m_abandoned = true;
        hideVariableWindow();
        return std::nullopt;
    }
    return m_answer;
}

void MathSession::setVariableValue(const QString &text)
{
    m_variableValue = text;
}

void MathSession::acceptVariableValue()
{
    const QString trimmed = trimSpaces(m_variableValue);
    m_variableValue = trimmed;
    emit variableValueChanged(m_variableValue);
    setVariableError(QString());
    if (trimmed.isEmpty() || !matheval::isNumberText(trimmed.toStdString())) {
        setVariableError(QStringLiteral("Please enter a numeric value"));
        emit variableFocusRequested();
        return;
    }
    answer(trimmed.toStdString());
}

void MathSession::backOutOfVariable()
{
    answer(std::nullopt);
}

void MathSession::variableWindowClosed()
{
    answer(std::string());
}

void MathSession::variableWindowActivated()
{
    setVariableError(QString());
    emit variableFocusRequested();
}

void MathSession::answer(std::optional<std::string> value)
{
    if (m_waiting && !m_answered) {
        m_answer = std::move(value);
        m_answered = true;
        if (m_waitLoop)
            m_waitLoop->quit();
    }
    hideVariableWindow();
}

void MathSession::remindOfQuestion()
{
    if (!m_variableWindowOpen)
        return;
    emit variableWindowShown();
    emit variableFocusRequested();
}

void MathSession::abandonQuestion()
{
    if (!m_waiting)
        return;
    m_abandoned = true;
    hideVariableWindow();
    setStandardisedForm(QString());
    if (m_waitLoop)
        m_waitLoop->quit();
}

void MathSession::hideVariableWindow()
{
    if (!m_variableWindowOpen)
        return;
    m_variableWindowOpen = false;
    emit variableWindowHidden();
}

void MathSession::setVariablePrompt(const QString &text)
{
    m_variablePrompt = text;
    emit variablePromptChanged(m_variablePrompt);
}

void MathSession::setVariableError(const QString &text)
{
    if (text == m_variableError)
        return;
    m_variableError = text;
    emit variableErrorChanged(m_variableError);
}
