#pragma once

#include "commandtable.h"
#include "popupcommands.h"

#include <QWidget>

class MathSession;
class QLabel;
class QLineEdit;
class QPushButton;

// The "supply variable" window: asks for one variable's value at a time.
// Enter in the value box means OK; Esc anywhere in it means Exit.
class VariableWindow : public QWidget
{
    Q_OBJECT

public:
    VariableWindow(MathSession &session, const PopupCommands &commands, QWidget *owner);

    QLineEdit *valueBox() const { return m_valueBox; }
    QLabel *prompt() const { return m_prompt; }
    QLabel *errorLine() const { return m_errorLine; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *exitButton() const { return m_exitButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void registerCommands();
    void observeSession();
    bool handleKey(QObject *target, QKeyEvent *event);
    void showCentred();
    void focusValueEnd();

    MathSession &m_session;
    CommandRunner &m_runner;
    QLabel *m_prompt = nullptr;
    QLineEdit *m_valueBox = nullptr;
    QLabel *m_errorLine = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    // Held while this is the variable window; gone before its controls.
    CommandRows m_rows;
};
