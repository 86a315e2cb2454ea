#include "mathevaluatorwindow.h"

#include "accessiblenames.h"
#include "commandrunner.h"
#include "controls.h"
#include "spokennote.h"
#include "variablewindow.h"
#include "windowlayout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextCursor>

using WindowLayout::toPixels;

namespace {

const QColor lightRed{255, 192, 192};

constexpr QSize labelSize{2400, 240};
constexpr QSize boxSize{5235, 1335};
// The column of buttons along the right-hand side.
constexpr int columnLeft = 5535;
constexpr QSize columnButton{1275, 405};

void setBackground(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// The boxes break lines at LF; the evaluator's texts use CR and CR LF.
QString shownText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QPlainTextEdit *makeBox(const QString &name, const QRect &twips, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFont(Controls::font(Controls::monoFamily, 9.75));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    box->setGeometry(toPixels(twips));
    return box;
}

} // namespace

MathEvaluatorWindow::MathEvaluatorWindow(MathSession &session, const PopupCommands &commands, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_commands(commands), m_rows(commands.table)
{
    setObjectName(QStringLiteral("mathForm1"));
    setWindowTitle(QStringLiteral("Math Evaluator"));
    setFont(Controls::font(Controls::dialogFamily, 8.25));
    setBackground(this, QPalette::Window, Controls::grey);
    setFixedSize(toPixels(QRect(0, 0, 6930, 4770)).size());
    registerCommands();
    buildControls();

    // Key preview: the window sees Esc before any of its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    m_variableWindow = new VariableWindow(m_session, m_commands, this);
    observeSession();
}

MathEvaluatorWindow::~MathEvaluatorWindow() = default;

void MathEvaluatorWindow::buildControls()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    QLabel *label1 = Controls::makeLabel(QStringLiteral("Label1"), QStringLiteral("Expression"), left, font(), this);
    label1->setGeometry(toPixels(QRect(QPoint(120, 90), labelSize)));
    m_expressionBox = makeBox(QStringLiteral("Text1"), QRect(QPoint(120, 330), boxSize), this);
    AccessibleNames::nameByLabel(label1, m_expressionBox);
    setBackground(m_expressionBox, QPalette::Base, Qt::white);

    QLabel *label4 =
        Controls::makeLabel(QStringLiteral("Label4"), QStringLiteral("standardised  form"), left, font(), this);
    label4->setGeometry(toPixels(QRect(QPoint(120, 1770), labelSize)));
    m_standardisedBox = makeBox(QStringLiteral("Text2"), QRect(QPoint(120, 2010), boxSize), this);
    AccessibleNames::nameByLabel(label4, m_standardisedBox);
    m_standardisedBox->setReadOnly(true);
    // Read-only, yet the keyboard may move in it and select, so a highlighted
    // character stays visible while the box has the focus.
    m_standardisedBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setBackground(m_standardisedBox, QPalette::Base, Controls::lightGrey);

    Controls::makeLabel(QStringLiteral("Label2"), QStringLiteral("Result"), left, font(), this)
        ->setGeometry(toPixels(QRect(120, 3450, 1200, 240)));
    m_resultLabel = Controls::makeLabel(QStringLiteral("Label3"), QString(), Qt::AlignLeft | Qt::AlignTop,
                                   Controls::font(Controls::valueFamily, 12), this);
    m_resultLabel->setGeometry(toPixels(QRect(120, 3690, 4215, 855)));
    setBackground(m_resultLabel, QPalette::Window, lightRed);

    const struct {
        const char *name;
        const char *caption;
        QRect twips;
        bool bold;
        Command click;
    } buttons[] = {
        {"Command8", "Copy", QRect(4455, 3930, 900, 375), false, Command::MathCopy},
        {"Command1", "Evaluate", QRect(QPoint(columnLeft, 330), columnButton), true, Command::MathEvaluate},
        {"Command2", "Clear", QRect(QPoint(columnLeft, 855), columnButton), true, Command::MathClear},
        {"Command4", "Vocabulary", QRect(QPoint(columnLeft, 1380), columnButton), false, Command::MathVocabulary},
        {"Command5", "Tokens", QRect(QPoint(columnLeft, 1905), columnButton), false, Command::MathTokens},
        {"Command6", "Trace", QRect(QPoint(columnLeft, 2430), columnButton), false, Command::MathTrace},
        {"Command7", "Example", QRect(QPoint(columnLeft, 2955), columnButton), false, Command::MathExample},
        {"Command3", "Exit", QRect(QPoint(columnLeft, 4140), columnButton), true, Command::MathExit},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        if (b.bold) {
            QFont f = font();
            f.setBold(true);
            button->setFont(f);
        }
        button->setGeometry(toPixels(b.twips));
        const Command command = b.click;
        connect(button, &QPushButton::clicked, this, [this, command] { m_commands.runner.run({command}); });
    }
    auto *evaluate = findChild<QPushButton *>(QStringLiteral("Command1"));
    QPalette p = evaluate->palette();
    p.setColor(QPalette::Button, Controls::yellow);
    p.setColor(QPalette::ButtonText, Qt::black);
    evaluate->setPalette(p);
    evaluate->setAutoFillBackground(true);

    connect(m_expressionBox->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) {
                if (m_settingExpression)
                    return;
                // Typing stops at the limit; a longer text put in by the program stays.
                const int excess = m_expressionBox->toPlainText().size() - maxTypedLength;
                if (excess > 0 && added > 0) {
                    const int cut = qMin(excess, added);
                    QTextCursor cursor(m_expressionBox->document());
                    cursor.setPosition(position + added - cut);
                    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
                    const QScopedValueRollback setting(m_settingExpression, true);
                    cursor.removeSelectedText();
                }
            });
    connect(m_expressionBox, &QPlainTextEdit::textChanged, this, &MathEvaluatorWindow::expressionTyped);
}

void MathEvaluatorWindow::registerCommands()
{
    // The buttons stay usable while the evaluator waits for a variable's
    // value (they answer or abandon that question), so they run at once.
    const struct {
        Command command;
        void (MathSession::*work)();
    } rows[] = {
        {Command::MathCopy, &MathSession::copyResult},
        {Command::MathEvaluate, &MathSession::evaluateExpression},
        {Command::MathClear, &MathSession::clear},
        {Command::MathVocabulary, &MathSession::showVocabulary},
        {Command::MathTokens, &MathSession::evaluateWithTokens},
        {Command::MathTrace, &MathSession::evaluateWithTrace},
        {Command::MathExample, &MathSession::loadExample},
        {Command::MathExit, &MathSession::closeEvaluator},
    };
    for (const auto &r : rows) {
        const auto work = r.work;
        m_rows.claim(r.command,
                     {.handler = [this, work](const CommandCall &) { (m_session.*work)(); }, .runsAtOnce = true});
    }
    // Typing edits the expression the question may be about, so it runs at once too.
    m_rows.claim(
        Command::MathExpressionTyped,
        {.handler = [this](const CommandCall &call) { m_session.setExpression(call.text); }, .runsAtOnce = true});
}

void MathEvaluatorWindow::observeSession()
{
    connect(&m_session, &MathSession::evaluatorShown, this, &MathEvaluatorWindow::showAndActivate);
    connect(&m_session, &MathSession::evaluatorClosed, this, &QWidget::hide);
    connect(&m_session, &MathSession::expressionChanged, this, &MathEvaluatorWindow::showExpression);
    connect(&m_session, &MathSession::standardisedFormChanged, this,
            [this](const QString &text) { m_standardisedBox->setPlainText(shownText(text)); });
    // The result label never takes the focus: its new text is said aloud.
    m_spokenNote = new SpokenNote(this);
    connect(&m_session, &MathSession::resultAreaChanged, this, [this](const QString &text) {
        m_resultLabel->setText(shownText(text));
        if (!text.trimmed().isEmpty())
            m_spokenNote->say(shownText(text).simplified());
    });
    connect(&m_session, &MathSession::focusRequested, this, &MathEvaluatorWindow::followFocusRequest);
    showExpression(m_session.expression());
    m_standardisedBox->setPlainText(shownText(m_session.standardisedForm()));
    m_resultLabel->setText(shownText(m_session.resultArea()));
}

QWidget *MathEvaluatorWindow::control(const QString &name) const
{
    return findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

QString MathEvaluatorWindow::lastSpoken() const
{
    return m_spokenNote->said();
}

void MathEvaluatorWindow::showAndActivate()
{
    if (!isVisible() && parentWidget()) {
        // The first showing comes up in the middle of the main window's screen.
        if (const QScreen *screen = parentWidget()->screen()) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void MathEvaluatorWindow::showExpression(const QString &text)
{
    if (text == m_expressionBox->toPlainText())
        return;
    const QScopedValueRollback setting(m_settingExpression, true);
    m_expressionBox->setPlainText(text);
}

void MathEvaluatorWindow::expressionTyped()
{
    if (!m_settingExpression)
        m_commands.runner.run({Command::MathExpressionTyped, 0, m_expressionBox->toPlainText()});
}

void MathEvaluatorWindow::followFocusRequest(MathSession::Focus where)
{
    switch (where) {
    case MathSession::Focus::ExpressionEnd:
        m_expressionBox->setFocus();
        m_expressionBox->moveCursor(QTextCursor::End);
        break;
    case MathSession::Focus::ExpressionAll:
        m_expressionBox->setFocus();
        m_expressionBox->selectAll();
        break;
    case MathSession::Focus::StandardisedCharacter: {
        m_standardisedBox->setFocus();
        QTextCursor cursor(m_standardisedBox->document());
        cursor.setPosition(int(m_session.highlightStart()));
        cursor.setPosition(int(m_session.highlightStart() + m_session.highlightLength()),
                           QTextCursor::KeepAnchor);
        m_standardisedBox->setTextCursor(cursor);
        break;
    }
    }
}

bool MathEvaluatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_commands.runner.run({Command::MathExit});
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MathEvaluatorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_commands.runner.run({Command::MathExit});
        return;
    }
    QWidget::keyPressEvent(event);
}

void MathEvaluatorWindow::closeEvent(QCloseEvent *event)
{
    // The close box, or the desktop closing the window: the session closes
    // both windows, and the evaluator keeps its values for the next opening.
    if (m_session.evaluatorOpen())
        m_commands.runner.run({Command::MathExit});
    QWidget::closeEvent(event);
}
