/*
 * Asks the user for a variable's value while the math session's evaluation waits for it. The
 * session drives the window through signals that show or hide it, set its prompt, error and value,
 * and ask for the focus. What the user does goes the other way, as commands whose handlers call
 * the session, so the window itself decides nothing about the value. Closing or hiding it while
 * the session still counts it as open is passed on as unanswered.
 */
#include "variablewindow.h"

#include "accessiblenames.h"
#include "commandrunner.h"
#include "controls.h"
#include "mathsession.h"
#include "windowlayout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using WindowLayout::toPixels;

namespace {

// With margins of 120 twips the lines fill the window: 120 + 3600 + 120 = 3840.
constexpr QSize lineSize{3600, 255};
constexpr QSize buttonSize{1095, 405};

} // namespace

VariableWindow::VariableWindow(MathSession &session, const PopupCommands &commands, QWidget *owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_runner(commands.runner), m_rows(commands.table)
{
    registerCommands();
    setObjectName(QStringLiteral("mathForm2"));
    setWindowTitle(QStringLiteral("supply variable"));
    setFont(Controls::font(Controls::dialogFamily, 8.25));
    QPalette p = palette();
    p.setColor(QPalette::Window, Controls::grey);
    setPalette(p);
    setAutoFillBackground(true);
    setFixedSize(toPixels(QRect(0, 0, 3840, 1935)).size());

    m_prompt = Controls::makeLabel(QStringLiteral("Label1"), QStringLiteral("enter value"), Qt::AlignCenter,
                                   font(), this);
    m_prompt->setGeometry(toPixels(QRect(QPoint(120, 120), lineSize)));

    m_valueBox = new QLineEdit(this);
    m_valueBox->setObjectName(QStringLiteral("Text1"));
    m_valueBox->setAlignment(Qt::AlignCenter);
    m_valueBox->setMaxLength(1000);
    m_valueBox->setFont(Controls::font(Controls::valueFamily, 9.75));
    m_valueBox->setGeometry(toPixels(QRect(360, 450, 3120, 390)));
    AccessibleNames::nameByLabel(m_prompt, m_valueBox);

    QFont bold = font();
    bold.setBold(true);
    m_errorLine = Controls::makeLabel(QStringLiteral("Label2"), QStringLiteral("error message"), Qt::AlignCenter,
                                   bold, this);
    m_errorLine->setGeometry(toPixels(QRect(QPoint(120, 900), lineSize)));
    QPalette red = m_errorLine->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_errorLine->setPalette(red);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("Command1"));
    // OK spans 600 to 1695 and Exit 2145 to 3240, which leaves 600 twips free on either side.
    m_okButton->setGeometry(toPixels(QRect(QPoint(600, 1305), buttonSize)));
    m_exitButton = new QPushButton(QStringLiteral("Exit"), this);
    m_exitButton->setObjectName(QStringLiteral("Command2"));
    m_exitButton->setGeometry(toPixels(QRect(QPoint(2145, 1305), buttonSize)));
    // An auto-default button is clicked by Enter when it has the focus. Switched off, just the
    // mouse, Space and the like press these buttons.
    for (QPushButton *button : {m_okButton, m_exitButton})
        button->setAutoDefault(false);

    connect(m_okButton, &QPushButton::clicked, this, [this] { m_runner.run({Command::MathVariableOk}); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { m_runner.run({Command::MathVariableExit}); });
    // textEdited reports the user's typing but not setText, so a value set by the session is not
    // sent back to it as if typed.
    connect(m_valueBox, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_runner.run({Command::MathVariableTyped, 0, text}); });

    // Comes after the controls are made, since the error label is itself the receiver of one of
    // these connections and must exist by then.
    observeSession();

    // Key preview: the window sees Enter and Esc before its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

void VariableWindow::registerCommands()
{
    // They answer the question the evaluation waits in, so they run at once.
    m_rows.claim(Command::MathVariableOk,
                 {.handler = [this](const CommandCall &) { m_session.acceptVariableValue(); }, .runsAtOnce = true});
    m_rows.claim(Command::MathVariableExit,
                 {.handler = [this](const CommandCall &) { m_session.backOutOfVariable(); }, .runsAtOnce = true});
    // The window's other events reach the question too: the value typed, and
    // (sent only while it asks) the window activated or closed unanswered.
    m_rows.claim(
        Command::MathVariableTyped,
        {.handler = [this](const CommandCall &call) { m_session.setVariableValue(call.text); }, .runsAtOnce = true});
    m_rows.claim(Command::MathVariableActivate,
                 {.handler = [this](const CommandCall &) { m_session.variableWindowActivated(); }, .runsAtOnce = true});
    m_rows.claim(Command::MathVariableClosed,
                 {.handler = [this](const CommandCall &) { m_session.variableWindowClosed(); }, .runsAtOnce = true});
}

void VariableWindow::observeSession()
{
    connect(&m_session, &MathSession::variableWindowShown, this, &VariableWindow::showCentred);
    connect(&m_session, &MathSession::variableWindowHidden, this, &QWidget::hide);
    // The prompt names the value box.
    connect(&m_session, &MathSession::variablePromptChanged, this, [this](const QString &prompt) {
        m_prompt->setText(prompt);
        AccessibleNames::nameByLabel(m_prompt, m_valueBox);
    });
    connect(&m_session, &MathSession::variableErrorChanged, m_errorLine, &QLabel::setText);
    connect(&m_session, &MathSession::variableValueChanged, this, [this](const QString &text) {
        // setText moves the cursor to the end. If the session sends back what was just typed, say
        // a 5 put into "12" to make "152", rewriting the same text would throw the cursor from
        // behind the 5 to behind the 2.
        if (text != m_valueBox->text())
            m_valueBox->setText(text);
    });
    connect(&m_session, &MathSession::variableFocusRequested, this, &VariableWindow::focusValueEnd);
}

void VariableWindow::showCentred()
{
    // A window already on screen keeps the place the user dragged it to. Without a parent, the
    // centre is the window's own and it does not move.
    if (!isVisible()) {
        QRect r = frameGeometry();
        r.moveCenter(parentWidget() ? parentWidget()->frameGeometry().center() : r.center());
        move(r.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void VariableWindow::focusValueEnd()
{
    m_valueBox->setFocus();
    // Moves the cursor to the end without selecting, so typing adds to the value instead of
    // replacing it.
    m_valueBox->end(false);
}

// Returns true when the key was used up here. `target` is the object that got the key: a child
// when called from eventFilter, the window itself from keyPressEvent. Esc counts as Exit whatever
// the target.
bool VariableWindow::handleKey(QObject *target, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        m_runner.run({Command::MathVariableExit});
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts as OK in the value box only; on a button it does nothing.
        if (target == m_valueBox) {
            m_runner.run({Command::MathVariableOk});
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool VariableWindow::eventFilter(QObject *watched, QEvent *event)
{
    // True keeps the key from the child. Enter in the value box thus ends here as OK, while Enter
    // on a button passes through to the button.
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void VariableWindow::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(this, event))
        QWidget::keyPressEvent(event);
}

void VariableWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes both on gaining and on losing activation, so isActiveWindow() picks
    // out the gain. The session is told just while its question is open.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_session.variableWindowOpen())
        m_runner.run({Command::MathVariableActivate});
}

void VariableWindow::closeEvent(QCloseEvent *event)
{
    // The close box: the value was not given.
    if (m_session.variableWindowOpen())
        m_runner.run({Command::MathVariableClosed});
    // Accepting the close hides the window, so hideEvent follows and asks variableWindowOpen()
    // again; the command is repeated only if the session still calls the window open.
    QWidget::closeEvent(event);
}

// A spontaneous hide comes from the window system, as when the window is minimised, and leaves the
// question open. When the session hides the window itself, variableWindowOpen() must already be
// false, or that hide would count as unanswered.
void VariableWindow::hideEvent(QHideEvent *event)
{
    // Hidden by anything but the session (its owner going away, say): the
    // question must not go on waiting for a window nobody sees.
    if (!event->spontaneous() && m_session.variableWindowOpen())
        m_runner.run({Command::MathVariableClosed});
    QWidget::hideEvent(event);
}
