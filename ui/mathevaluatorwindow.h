#pragma once

#include "commandtable.h"
#include "mathsession.h"
#include "popupcommands.h"

#include <QWidget>

class SpokenNote;
class VariableWindow;
class QLabel;
class QPlainTextEdit;

// The Math Evaluator window: the expression, its standardised form, the
// result and the evaluator's buttons. It shows what the session keeps and
// hands it the user's typing and clicks. Shown without blocking the main
// window; Esc anywhere in it closes it and the variable window.
class MathEvaluatorWindow : public QWidget
{
    Q_OBJECT

public:
    MathEvaluatorWindow(MathSession &session, const PopupCommands &commands, QWidget *parent = nullptr);
    ~MathEvaluatorWindow() override;

    VariableWindow *variableWindow() const { return m_variableWindow; }
    // A control by its name ("Text1", "Command1"...).
    QWidget *control(const QString &name) const;
    // What the window said last to a screen reader.
    QString lastSpoken() const;

    // Typed characters beyond this many are refused.
    static constexpr int maxTypedLength = 1000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void registerCommands();
    void observeSession();
    void showAndActivate();
    void followFocusRequest(MathSession::Focus where);
    void expressionTyped();
    void showExpression(const QString &text);

    MathSession &m_session;
    PopupCommands m_commands;
    VariableWindow *m_variableWindow = nullptr;
    QPlainTextEdit *m_expressionBox = nullptr;
    QPlainTextEdit *m_standardisedBox = nullptr;
    QLabel *m_resultLabel = nullptr;
    SpokenNote *m_spokenNote = nullptr;
    // The expression box is being filled by the program, not typed into.
    bool m_settingExpression = false;
    // Held while this is the Math Evaluator window; gone before its controls.
    CommandRows m_rows;
};
