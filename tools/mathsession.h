#pragma once

#include "mathevaluator.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class Clipboard;
class Desk;
class ErrorReport;
class Feedback;
class QEventLoop;

// The math evaluator's two windows as logic: what the Math Evaluator window
// and its "supply variable" window show and what their buttons do. The
// windows show the texts kept here, follow its show, close and focus
// requests, and hand the user's typing and clicks back.
//
// While a variable's value is asked for, the program goes on handling
// events: the main window and the evaluator window stay usable. An Evaluate,
// Tokens or Trace click then only brings the question forward again. Closing
// the evaluator, and replacing its expression (Alt+M on an item, Clear,
// Example), abandon the question: no more values are asked for, the waiting
// evaluation ends without being evaluated, and nothing of it is shown.
class MathSession : public QObject, private matheval::VariableAsker
{
    Q_OBJECT

public:
    enum class Focus {
        ExpressionEnd,         // the expression box, caret after its last character
        ExpressionAll,         // the expression box, all of its text selected
        StandardisedCharacter, // the standardised-form box, the highlighted character selected
    };

    static const QString storedExample;
    static const QString emptyExpressionPrompt;

    // A failure of Copy (a clipboard that another program holds) goes to
    // `errors`, not fatal.
    MathSession(matheval::MathEvaluator &evaluator, Clipboard &clipboard, Desk &desk, Feedback &feedback,
                ErrorReport &errors, QObject *parent = nullptr);
    ~MathSession() override;

    // Opens the evaluator window, loading it afresh when it was closed.
    void openMathEvaluator();
    // Alt+M: opens the evaluator on the row's unlabelled text; does not evaluate.
    void evaluateSelectedItem(const QString &rowText);

    // The buttons of the evaluator window.
    void evaluateExpression();
    void evaluateWithTokens();
    void evaluateWithTrace();
    void clear();
    void showVocabulary();
    void loadExample();
    void copyResult();
    // Exit, Esc or the close box: both windows close; the evaluator keeps its state.
    void closeEvaluator();

    // The expression box, as the user edits it.
    void setExpression(const QString &text);

    bool evaluatorOpen() const { return m_open; }
    const QString &expression() const { return m_expression; }
    // The standardised-form box; variable values follow a CR LF.
    const QString &standardisedForm() const { return m_standardisedForm; }
    // The result area: empty, or a CR, eight spaces and the result or message.
    const QString &resultArea() const { return m_resultArea; }
    // The last result as number text: what Copy puts on the clipboard.
    const QString &mathResultText() const { return m_mathResultText; }
    // The character of an "Invalid character at position" message in the
    // standardised-form box, which shows the normalised text then.
    qsizetype highlightStart() const { return m_highlightStart; }
    qsizetype highlightLength() const { return m_highlightLength; }

    // The "supply variable" window.
    bool waitingForVariable() const { return m_waiting; }
    bool variableWindowOpen() const { return m_variableWindowOpen; }
    const QString &variablePrompt() const { return m_variablePrompt; }
    const QString &variableValue() const { return m_variableValue; }
    const QString &variableError() const { return m_variableError; }
    // The value box, as the user edits it.
    void setVariableValue(const QString &text);
    // OK, or Enter in the value box.
    void acceptVariableValue();
    // Exit, or Esc in the window: the user backs out of this variable.
    void backOutOfVariable();
    // The close box: the value counts as not given.
    void variableWindowClosed();
    // The window became active: the error line empties, the value box takes the focus.
    void variableWindowActivated();

signals:
    void evaluatorShown();
    void evaluatorClosed();
    void expressionChanged(const QString &text);
    void standardisedFormChanged(const QString &text);
    void resultAreaChanged(const QString &text);
    void focusRequested(MathSession::Focus where);

    void variableWindowShown();
    void variableWindowHidden();
    void variablePromptChanged(const QString &text);
    void variableValueChanged(const QString &text);
    void variableErrorChanged(const QString &text);
    // The value box takes the focus, caret after its last character.
    void variableFocusRequested();

private:
    std::optional<std::string> askValue(const std::string &name, const std::string &prompt,
                                        const std::string &offeredValue) override;
    void runEvaluation();
    void showOutcome(const matheval::MathEvaluator::Outcome &outcome);
    void showResult(const QString &text);
    void showTokenList();
    void showTrace();
    void highlightInvalidCharacter(int position);
    void remindOfQuestion();
    void abandonQuestion();
    void answer(std::optional<std::string> value);
    void hideVariableWindow();
    void setStandardisedForm(const QString &text);
    void setResultArea(const QString &text);
    void setVariablePrompt(const QString &text);
    void setVariableError(const QString &text);
    void setExpressionText(const QString &text);

    matheval::MathEvaluator &m_evaluator;
    Clipboard &m_clipboard;
    Desk &m_desk;
    Feedback &m_feedback;
    ErrorReport &m_errors;

    bool m_open = false;
    QString m_expression;
    QString m_standardisedForm;
    QString m_resultArea;
    QString m_mathResultText;
    bool m_refocusExpression = false;
    qsizetype m_highlightStart = 0;
    qsizetype m_highlightLength = 0;

    bool m_variableWindowOpen = false;
    QString m_variablePrompt;
    QString m_variableValue;
    QString m_variableError;
    // A question is waiting for its answer in a nested event loop.
    bool m_waiting = false;
    bool m_answered = false;
    std::optional<std::string> m_answer;
    // The waiting evaluation no longer counts: it ends unseen.
    bool m_abandoned = false;
    QEventLoop *m_waitLoop = nullptr;
};
