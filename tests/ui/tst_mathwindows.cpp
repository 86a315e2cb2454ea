/*
 * Exercises the math evaluator window and its variable window as a user would, with real key
 * presses and clicks on a main window built afresh for each test. A test opens the evaluator on a
 * list item with Alt+M, clicks its buttons by control name, and reads the boxes, the session, the
 * fake clipboard and the recorded messages. An expression with variables makes the evaluating
 * click wait inside the program, so the answers must be queued before that click; a polling timer
 * then plays them in order. Teardown also fails the test when a question was left without an
 * answer or its window never showed.
 */
#include "commandtable.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "listbox.h"
#include "liststore.h"
#include "mathevaluatorwindow.h"
#include "variablewindow.h"
#include "mathsession.h"
#include "testapp.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// What the result label puts before its text: a line break and eight spaces. The session's own
// result area starts with a carriage return instead, so this prefix fits the label only.
const QString shownPrefix = QStringLiteral("\n        ");

// Whether `w` becomes the active window within a few seconds. (The toolkit's
// own wait takes a dialog over an active owner for active already.)
bool becomesActive(QWidget *w)
{
    // Events are processed while waiting, so the activation can arrive. On timeout the result is
    // false, not a test failure, so callers must check it.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

} // namespace

// Answers the variable window from inside the program's wait, as a user
// would: each step runs once the window is up and active. A question that
// no step answers within a few seconds is backed out of and counted, so a
// faulty program fails the test instead of hanging it.
class VariableAnswers : public QObject
{
    Q_OBJECT

public:
    using Step = std::function<void(VariableWindow *)>;

    // The window comes from a function, not a pointer, because the evaluator does not exist until
    // a test opens it. The function is asked again at each poll and may return null.
    VariableAnswers(MathSession &session, std::function<VariableWindow *()> window)
        : m_session(session), m_window(std::move(window))
    {
        // The interval must match the 5 that poll() adds to m_waitedMs per tick: the limit of 3000
        // is then 600 ticks, about three seconds. Change one and the other has to follow.
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, &VariableAnswers::poll);
        m_poll.start();
    }

    // Steps are used up in the order they were added, one per question. They have to be queued
    // before the click that evaluates, as that click returns only after the questions are over.
    void add(Step step) { m_steps.append(std::move(step)); }

    // Types `text` over the value box's text and presses Enter.
    static Step typeAndEnter(const QString &text)
    {
        // The select and delete come first because the box may already offer a remembered value.
        // With an empty `text` nothing is typed, so Enter submits an empty box.
        return [text](VariableWindow *w) {
            w->valueBox()->selectAll();
            QTest::keyClick(w->valueBox(), Qt::Key_Delete);
            QTest::keyClicks(w->valueBox(), text);
            QTest::keyClick(w->valueBox(), Qt::Key_Return);
        };
    }

    // One entry for each question handed to a step, noted before the step runs. Questions backed
    // out of for lack of a step are not listed here, only counted below.
    QStringList prompts;
    QStringList offered;
    // Questions that came up with no step left. cleanup() expects 0, so a test has to queue a step
    // for each question it causes.
    int unanswered = 0;
    // Waits that were ended because the variable window was missing or hidden for about three
    // seconds.
    int stuck = 0;

private:
    // One tick: does nothing unless the session waits for a variable, then holds off until the
    // window is visible and active, and at last runs the next step or backs out. The tick fires
    // inside the program's own event loop, which is what lets it act while the click that began
    // the evaluation is still running.
    void poll()
    {
        VariableWindow *w = m_window();
        // No question is pending, so the time counted so far is dropped and the next question gets
        // its full three seconds.
        if (!m_session.waitingForVariable()) {
            m_waitedMs = 0;
            return;
        }
        if (!w || !w->isVisible()) {
            // Waiting for a window nobody can see would hang the program.
            if ((m_waitedMs += 5) >= 3000) {
                // Backing out ends the wait, so the test goes on and cleanup() reports the count.
                ++stuck;
                m_waitedMs = 0;
                m_session.backOutOfVariable();
            }
            return;
        }
        // The offscreen platform reports no activation for a window shown
        // again that kept the focus while hidden; tell the application.
        if (!QApplication::activeWindow() && QGuiApplication::focusWindow() == w->windowHandle())
            QApplication::setActiveWindow(w);
        // An inactive window is given the same three seconds. After that the poll goes on
        // regardless, so the question still gets its step or is backed out of, and a check of the
        // focus inside the step can then fail by itself.
        if (QApplication::activeWindow() != w && (m_waitedMs += 5) < 3000)
            return;
        m_waitedMs = 0;
        // Without this a question nobody expected would keep the evaluating click from ever
        // returning.
        if (m_steps.isEmpty()) {
            ++unanswered;
            m_session.backOutOfVariable();
            return;
        }
        // Read before the step runs, since the step changes the box and usually closes the window.
        prompts.append(w->prompt()->text());
        offered.append(w->valueBox()->text());
        // The step may start a wait of its own; let the next poll see it.
        m_poll.stop();
        // The step is taken off the list before it is called, and the timer is stopped meanwhile,
        // so events processed inside the step cannot start the next step early.
        m_steps.takeFirst()(w);
        m_poll.start();
    }

    // Only a reference: the session belongs to the TestApp, so this object has to go before it, as
    // cleanup() sees to.
    MathSession &m_session;
    std::function<VariableWindow *()> m_window;
    QList<Step> m_steps;
    QTimer m_poll;
    // Shared by the wait for a visible window and the wait for an active one, so the two together
    // use up one limit.
    int m_waitedMs = 0;
};

class TestMathWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void altMOpensTheItemWithoutEvaluating();
    void evaluateAndCopy();
    void captionsAndLook_data();
    void captionsAndLook();
    void blankExpressionIsReplacedByThePrompt();
    void standardisedFormAndResult();
    void resultAndErrorAreSaid_data();
    void resultAndErrorAreSaid();
    void variableAnsweredInTheWindow();
    void variableWindowRefusesNonNumbers_data();
    void variableWindowRefusesNonNumbers();
    void backingOutOfTheVariableWindow_data();
    void backingOutOfTheVariableWindow();
    void tokensAndTraceBoxes();
    void invalidCharacterIsSelectedInTheStandardisedForm();
    void clearThenCopyPutsAnEmptyText();
    void escapeClosesBothWindows_data();
    void escapeClosesBothWindows();
    void closingTheEvaluatorWhileAsking();
    void mainWindowStaysUsableWhileAsking();
    void altMWhileAskingTakesTheNewItem();
    void typingStopsAtTheLimit();
    void typingReachesTheSessionThroughItsRows();

private:
    // Null when no evaluator came up or it did not become active, so tests wrap the call in
    // QVERIFY. The helpers below look controls up in the evaluator and may only be used once it
    // has been opened.
    MathEvaluatorWindow *openOn(int item);
    QPlainTextEdit *box(const char *name) const;
    QLabel *label(const char *name) const;
    QPushButton *button(const char *name) const;
    void click(const char *name);

    // Declared in the order they depend on each other: the windows are built on the app, the
    // popups on the main window, and the answers on the session and popups. Members are destroyed
    // in reverse, which matches cleanup().
    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<PopupWindows> m_popups;
    std::unique_ptr<VariableAnswers> m_answers;
};

void TestMathWindows::init()
{
    m_t = std::make_unique<TestApp>();
    // Four items, numbered from 0 as openOn() takes them: a plain sum, one variable, two
    // variables, and words that are no expression. The tests that open item 3 mostly put their own
    // text in the box.
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")),
               "[calc] 2 * 3\r\n<x> * 2\r\n[two] <a> + <b>\r\nplain words");
    ListStore &list = m_t->app.list();
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
    m_t->app.lists().fillListSelector();
    m_t->app.lists().setSelectorPosition(0);
    list.openListFiles();
    list.listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    m_form->show();
    // The tests send keys to the main window next, so it has to be active before any of them
    // starts.
    QVERIFY(becomesActive(m_form.get()));
    m_form->list()->setFocus();
    // Returns null until a test has opened the evaluator. The poller treats that like a hidden
    // window.
    m_answers = std::make_unique<VariableAnswers>(m_t->app.math(), [this]() -> VariableWindow * {
        return m_popups->mathWindow() ? m_popups->mathWindow()->variableWindow() : nullptr;
    });
}

void TestMathWindows::cleanup()
{
    // The counts are copied first because the object holding them is destroyed next, and compared
    // last because a failing QCOMPARE returns at once. Were the resets skipped, the next init()
    // would replace the app while the old windows still stood on it.
    const int unanswered = m_answers->unanswered;
    const int stuck = m_answers->stuck;
    // The poller goes first: its timer uses the session and, through the popups, the variable
    // window.
    m_answers.reset();
    m_popups.reset();
    m_form.reset();
    m_t.reset();
    QCOMPARE(unanswered, 0);
    QCOMPARE(stuck, 0);
}

MathEvaluatorWindow *TestMathWindows::openOn(int item)
{
    // Makes the item the current one, then goes through the real shortcut. The main window is
    // activated first because an earlier evaluator may still hold the activation.
    m_t->app.list().listProcess(qint16(item), ListOp::Load);
    m_form->activateWindow();
    QTest::keyClick(m_form->list(), Qt::Key_M, Qt::AltModifier);
    MathEvaluatorWindow *w = m_popups->mathWindow();
    if (w && !becomesActive(w))
        return nullptr;
    return w;
}

QPlainTextEdit *TestMathWindows::box(const char *name) const
{
    // Looked up by name on each call. The cast gives null when the named control is of another
    // kind, so the name has to be that of a text box.
    return qobject_cast<QPlainTextEdit *>(m_popups->mathWindow()->control(QString::fromLatin1(name)));
}

QLabel *TestMathWindows::label(const char *name) const
{
    return qobject_cast<QLabel *>(m_popups->mathWindow()->control(QString::fromLatin1(name)));
}

QPushButton *TestMathWindows::button(const char *name) const
{
    return qobject_cast<QPushButton *>(m_popups->mathWindow()->control(QString::fromLatin1(name)));
}

void TestMathWindows::click(const char *name)
{
    // The click is delivered directly and returns when its handler does. For an expression with
    // variables that is after all the questions, so results can be checked on the next line.
    QTest::mouseClick(button(name), Qt::LeftButton);
}

void TestMathWindows::altMOpensTheItemWithoutEvaluating()
{
    // Item 0 is stored as "[calc] 2 * 3"; the bracketed part does not reach the expression box.
    MathEvaluatorWindow *w = openOn(0);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Math Evaluator"));
    QCOMPARE(box("Text1")->toPlainText(), QStringLiteral("2 * 3"));
    QCOMPARE(box("Text2")->toPlainText(), QString());
    QCOMPARE(label("Label3")->text(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), box("Text1"));
    // Position 5 is the end of "2 * 3", so typing carries on after the item's text.
    QCOMPARE(box("Text1")->textCursor().position(), 5);
    // The list and its file are untouched; the main window stays open beside it.
    QCOMPARE(m_t->app.list().count(), 4);
    QVERIFY(m_form->isVisible());
    QVERIFY(!w->isModal());
}

void TestMathWindows::evaluateAndCopy()
{
    QVERIFY(openOn(0));
    click("Command1");
    QCOMPARE(box("Text2")->toPlainText(), QStringLiteral("2 * 3"));
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("6"));
    QCOMPARE(QApplication::focusWidget(), box("Text1"));
    // A known text on the clipboard shows that the copy really replaces it.
    m_t->clipboard.put(QStringLiteral("before"));
    click("Command8");
    // The bare result is copied, without the label's line break and spaces.
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("6"));
    QCOMPARE(m_t->clipboard.clears, 0);
}

void TestMathWindows::captionsAndLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Label1") << "Label1" << "Expression" << false;
    QTest::newRow("Label4") << "Label4" << "standardised  form" << false;
    QTest::newRow("Label2") << "Label2" << "Result" << false;
    QTest::newRow("Command8") << "Command8" << "Copy" << false;
    QTest::newRow("Command1") << "Command1" << "Evaluate" << true;
    QTest::newRow("Command2") << "Command2" << "Clear" << true;
    QTest::newRow("Command4") << "Command4" << "Vocabulary" << false;
    QTest::newRow("Command5") << "Command5" << "Tokens" << false;
    QTest::newRow("Command6") << "Command6" << "Trace" << false;
    QTest::newRow("Command7") << "Command7" << "Example" << false;
    QTest::newRow("Command3") << "Command3" << "Exit" << true;
}

void TestMathWindows::captionsAndLook()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, bold);
    MathEvaluatorWindow *w = openOn(3);
    QVERIFY(w);
    QWidget *control = w->control(name);
    QVERIFY(control);
    // The rows mix buttons and labels, and the cast tells them apart. A row naming any other kind
    // of control would get a null label here.
    if (auto *b = qobject_cast<QPushButton *>(control))
        QCOMPARE(b->text(), caption);
    else
        QCOMPARE(qobject_cast<QLabel *>(control)->text(), caption);
    QCOMPARE(control->font().bold(), bold);
    QVERIFY(w->rect().contains(control->geometry()));

    // family() gives the name that was asked for, so the check holds even where the font is not
    // installed.
    QCOMPARE(box("Text1")->font().family(), QStringLiteral("Lucida Console"));
    QVERIFY(!box("Text1")->isReadOnly());
    QVERIFY(box("Text2")->isReadOnly());
    QCOMPARE(label("Label3")->font().family(), QStringLiteral("Lucida Sans Unicode"));
    QCOMPARE(button("Command1")->palette().color(QPalette::Button), QColor(255, 255, 192));
    // Equal minimum and maximum sizes are how a fixed-size window shows itself.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // The variable window exists as soon as the evaluator does and stays hidden until a question
    // needs it.
    VariableWindow *v = w->variableWindow();
    QCOMPARE(v->windowTitle(), QStringLiteral("supply variable"));
    QCOMPARE(v->okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(v->exitButton()->text(), QStringLiteral("Exit"));
    QVERIFY(v->valueBox()->alignment() & Qt::AlignHCenter);
    QCOMPARE(v->valueBox()->maxLength(), 1000);
    QVERIFY(v->errorLine()->font().bold());
    QCOMPARE(v->errorLine()->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(!v->isVisible());
}

void TestMathWindows::blankExpressionIsReplacedByThePrompt()
{
    QVERIFY(openOn(0));
    box("Text1")->setPlainText(QStringLiteral("   "));
    click("Command1");
    QCOMPARE(box("Text1")->toPlainText(), QStringLiteral("Enter a math expression"));
    // The prompt is real text in the box, wholly selected, which is why the next key typed
    // replaces it.
    QCOMPARE(box("Text1")->textCursor().selectedText(), QStringLiteral("Enter a math expression"));
    QCOMPARE(QApplication::focusWidget(), box("Text1"));
    QCOMPARE(label("Label3")->text(), QString());
    // Typing replaces the prompt.
    QTest::keyClicks(box("Text1"), QStringLiteral("4 - 1"));
    click("Command1");
    // 4 - 1 gives 3, which also shows that nothing of the prompt was left in the expression.
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("3"));
}

void TestMathWindows::standardisedFormAndResult()
{
    QVERIFY(openOn(3));
    // Item 3 filled the box with "plain words"; they must go before typing.
    box("Text1")->clear();
    QTest::keyClicks(box("Text1"), QStringLiteral("007 + .50"));
    click("Command1");
    // 007 loses its leading zeros, and .50 gains a zero in front and loses the one at its end.
    QCOMPARE(box("Text2")->toPlainText(), QStringLiteral("7 + 0.5"));
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("7.5"));
    // The session keeps a carriage return where the label shows a line feed.
    QCOMPARE(m_t->app.math().resultArea(), QStringLiteral("\r        7.5"));
}

void TestMathWindows::resultAndErrorAreSaid_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("said");
    QTest::newRow("a result") << QStringLiteral("2 * 3") << QStringLiteral("6");
    // An empty `said` means no fixed wording is expected: the spoken text is then only compared
    // with what the label shows.
    QTest::newRow("an error") << QStringLiteral("2 +") << QString();
}

void TestMathWindows::resultAndErrorAreSaid()
{
    QFETCH(QString, expression);
    QFETCH(QString, said);
    MathEvaluatorWindow *evaluator = openOn(3);
    QVERIFY(evaluator);
    box("Text1")->clear();
    QTest::keyClicks(box("Text1"), expression);
    click("Command1");
    // What the result label shows, without its layout's spaces and breaks.
    const QString shown = label("Label3")->text().simplified();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(evaluator->lastSpoken(), shown);
    if (!said.isEmpty())
        QCOMPARE(evaluator->lastSpoken(), said);
}

void TestMathWindows::variableAnsweredInTheWindow()
{
    QVERIFY(openOn(1));
    QString formWhileAsked;
    // Checks inside a step return from the step alone. If one fails here the answer is not typed,
    // and the next poll finds no step and backs out, so the test still ends.
    m_answers->add([&formWhileAsked, this](VariableWindow *w) {
        formWhileAsked = box("Text2")->toPlainText();
        QCOMPARE(QApplication::focusWidget(), w->valueBox());
        QCOMPARE(w->errorLine()->text(), QString());
        VariableAnswers::typeAndEnter(QStringLiteral("3"))(w);
    });
    click("Command1");
    // The prompt names the variable in capitals, while the standardised form keeps it as written,
    // <x>.
    QCOMPARE(m_answers->prompts, QStringList{QStringLiteral("enter a value for <X>")});
    QCOMPARE(m_answers->offered, QStringList{QString()});
    QCOMPARE(formWhileAsked, QStringLiteral("<x> * 2"));
    // The line with the value is added once the variable is answered; during the question the form
    // held the expression alone.
    QCOMPARE(box("Text2")->toPlainText(), QStringLiteral("<x> * 2\nwhere    <x> = 3"));
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("6"));
    QVERIFY(!m_popups->mathWindow()->variableWindow()->isVisible());

    // The next question offers the remembered value; OK takes it as it is.
    m_answers->add([](VariableWindow *w) { QTest::mouseClick(w->okButton(), Qt::LeftButton); });
    click("Command1");
    QCOMPARE(m_answers->offered.last(), QStringLiteral("3"));
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("6"));
}

void TestMathWindows::variableWindowRefusesNonNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("lone point") << ".";
}

void TestMathWindows::variableWindowRefusesNonNumbers()
{
    QFETCH(QString, typed);
    QVERIFY(openOn(1));
    // Noted inside the step and checked after the click, so that a wrong value does not cut the
    // step short and leave the question open.
    bool stayedOpen = false;
    QString error;
    QString valueShown;
    m_answers->add([&](VariableWindow *w) {
        // Covers the refusal and the later good answer in one step, because a refused value keeps
        // the same question open and no new step would be due.
        VariableAnswers::typeAndEnter(typed)(w);
        stayedOpen = w->isVisible();
        error = w->errorLine()->text();
        const bool focused = QApplication::focusWidget() == w->valueBox();
        // OK with spaces around a number: the box gets the trimmed text.
        w->valueBox()->setText(QString());
        QTest::keyClicks(w->valueBox(), QStringLiteral(" 5 "));
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
        // Read after the window has accepted the value: " 5 " was typed and "5" is left in the
        // box.
        valueShown = w->valueBox()->text();
        QVERIFY(focused);
    });
    click("Command1");
    QVERIFY(stayedOpen);
    QCOMPARE(error, QStringLiteral("Please enter a numeric value"));
    QCOMPARE(valueShown, QStringLiteral("5"));
    // The accepted 5 goes into <x> * 2, which gives 10; the refused text left no trace.
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("10"));
}

void TestMathWindows::backingOutOfTheVariableWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit") << "exit";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void TestMathWindows::backingOutOfTheVariableWindow()
{
    QFETCH(QString, how);
    QVERIFY(openOn(2));
    const auto backOut = [how](VariableWindow *w) {
        if (how == QLatin1String("exit"))
            QTest::mouseClick(w->exitButton(), Qt::LeftButton);
        else if (how == QLatin1String("esc"))
            QTest::keyClick(w->valueBox(), Qt::Key_Escape);
        else
            w->close();
    };
    // The first step backs out of <a>, the second answers <b> with 2.
    m_answers->add(backOut);
    m_answers->add(VariableAnswers::typeAndEnter(QStringLiteral("2")));
    click("Command1");
    // Backing out of the first still asks for the second.
    QCOMPARE(m_answers->prompts,
             (QStringList{QStringLiteral("enter a value for <A>"), QStringLiteral("enter a value for <B>")}));
    // The value given for <b> does not help: one missing value is enough for this result, and the
    // form gets no line with values.
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("Missing variable value"));
    QCOMPARE(box("Text2")->toPlainText(), QStringLiteral("<a> + <b>"));
    QVERIFY(m_popups->mathWindow()->isVisible());
    QVERIFY(!m_popups->mathWindow()->variableWindow()->isVisible());
}

void TestMathWindows::tokensAndTraceBoxes()
{
    QVERIFY(openOn(3));
    // The tokens are 2, + and x. A bare x without angle brackets is not a variable, so the third
    // token is the one reported.
    box("Text1")->setPlainText(QStringLiteral("2 + x"));
    click("Command5");
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("Token 3 is not recognised"));
    QCOMPARE(m_t->desk.messages.size(), 1);
    QCOMPARE(m_t->desk.messages.last().title, QStringLiteral("Token List"));
    QCOMPARE(m_t->desk.messages.last().text.count(QLatin1Char('\n')), 3);

    box("Text1")->setPlainText(QStringLiteral("2 # 3"));
    click("Command5");
    // An invalid character leaves no token list to show, but the message still appears.
    QCOMPARE(m_t->desk.messages.last().text, QStringLiteral("nothing to see"));

    box("Text1")->setPlainText(QStringLiteral("1 / 0"));
    click("Command6");
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("zero divide"));
    // Still the two token messages: a trace that ends in a zero divide shows none of its own.
    QCOMPARE(m_t->desk.messages.size(), 2);

    click("Command7");
    QCOMPARE(box("Text1")->toPlainText(), MathSession::storedExample);
    click("Command6");
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("0.350980360306356"));
    QCOMPARE(m_t->desk.messages.size(), 3);
    QCOMPARE(m_t->desk.messages.last().title, QStringLiteral("Trace"));

    click("Command4");
    QCOMPARE(m_t->desk.messages.last().title, QStringLiteral("Vocabulary"));
    QCOMPARE(QApplication::focusWidget(), box("Text1"));
}

void TestMathWindows::invalidCharacterIsSelectedInTheStandardisedForm()
{
    QVERIFY(openOn(3));
    box("Text1")->setPlainText(QStringLiteral("(1+2)#"));
    click("Command1");
    // The position counts from 1 in the standardised form, not in the typed text: "( 1+2 ) #" has
    // its # in ninth place, while it was typed in sixth. The cursor counts from 0, hence the 8
    // below.
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("Invalid character at position 9"));
    QCOMPARE(box("Text2")->toPlainText(), QStringLiteral("( 1+2 ) #"));
    // The focus goes to the standardised form here, as the selected character is found there.
    QCOMPARE(QApplication::focusWidget(), box("Text2"));
    QCOMPARE(box("Text2")->textCursor().selectedText(), QStringLiteral("#"));
    QCOMPARE(box("Text2")->textCursor().selectionStart(), 8);
}

void TestMathWindows::clearThenCopyPutsAnEmptyText()
{
    QVERIFY(openOn(0));
    click("Command1");
    click("Command2");
    QCOMPARE(box("Text1")->toPlainText(), QString());
    QCOMPARE(box("Text2")->toPlainText(), QString());
    QCOMPARE(label("Label3")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), box("Text1"));
    m_t->clipboard.put(QStringLiteral("before"));
    click("Command8");
    // Copying with no result overwrites the clipboard with an empty text; it does not leave
    // "before" in place.
    QCOMPARE(m_t->clipboard.held(), QString());
}

void TestMathWindows::escapeClosesBothWindows_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc in the expression box") << "esc text1";
    QTest::newRow("Esc on a button") << "esc button";
    QTest::newRow("Exit") << "exit";
    QTest::newRow("close box") << "close";
}

void TestMathWindows::escapeClosesBothWindows()
{
    QFETCH(QString, how);
    MathEvaluatorWindow *w = openOn(0);
    QVERIFY(w);
    // Leaves a result of 6 behind, so the checks after reopening can show that it is gone.
    click("Command1");
    m_answers->add([&](VariableWindow *v) {
        QVERIFY(v->isVisible());
        // The step runs while the variable window is active, so the evaluator is brought forward
        // before it gets the key or click.
        w->activateWindow();
        if (how == QLatin1String("esc text1"))
            QTest::keyClick(box("Text1"), Qt::Key_Escape);
        else if (how == QLatin1String("esc button"))
            QTest::keyClick(button("Command7"), Qt::Key_Escape);
        else if (how == QLatin1String("exit"))
            click("Command3");
        else
            w->close();
    });
    box("Text1")->setPlainText(QStringLiteral("<x> + <y>"));
    click("Command1");
    // Only <x> was asked for. Closing the evaluator ends the whole evaluation, whereas backing out
    // of the variable window goes on to the next variable.
    QCOMPARE(m_answers->prompts.size(), 1);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->variableWindow()->isVisible());
    QVERIFY(m_form->isVisible());

    // A new opening starts afresh; the abandoned evaluation left nothing to copy.
    m_form->activateWindow();
    m_form->runCommand({Command::Evaluate});
    QVERIFY(becomesActive(w));
    // Item 0 is still the current one, so its text replaces the abandoned "<x> + <y>".
    QCOMPARE(box("Text1")->toPlainText(), QStringLiteral("2 * 3"));
    QCOMPARE(label("Label3")->text(), QString());
    QCOMPARE(box("Text2")->toPlainText(), QString());
    click("Command8");
    QCOMPARE(m_t->clipboard.held(), QString());
}

void TestMathWindows::closingTheEvaluatorWhileAsking()
{
    MathEvaluatorWindow *w = openOn(2);
    QVERIFY(w);
    m_answers->add(VariableAnswers::typeAndEnter(QStringLiteral("1")));
    // Runs at the question for <b>, after <a> has been given 1.
    m_answers->add([w](VariableWindow *) { w->close(); });
    click("Command1");
    QCOMPARE(m_answers->prompts.size(), 2);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->variableWindow()->isVisible());
    QCOMPARE(label("Label3")->text(), QString());
    QVERIFY(!m_t->app.math().waitingForVariable());

    // The evaluator is free again: the same expression asks both questions anew,
    // offering the one value that was given.
    QVERIFY(openOn(2));
    // Enter alone takes the value offered for <a>, the 1 from the abandoned round.
    m_answers->add([](VariableWindow *v) { QTest::keyClick(v->valueBox(), Qt::Key_Return); });
    m_answers->add(VariableAnswers::typeAndEnter(QStringLiteral("4")));
    click("Command1");
    // The first two entries belong to the abandoned round. In the second, <a> offers 1 and <b>
    // nothing, as it was closed before an answer; 1 + 4 then gives 5.
    QCOMPARE(m_answers->offered.mid(2), (QStringList{QStringLiteral("1"), QString()}));
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("5"));
}

void TestMathWindows::mainWindowStaysUsableWhileAsking()
{
    QVERIFY(openOn(1));
    QString clipboardDuringWait;
    int rowDuringWait = -1;
    // Leaves the question open, moves in the list of the main window, and then comes back to
    // answer it.
    m_answers->add([&](VariableWindow *w) {
        m_form->activateWindow();
        QVERIFY(becomesActive(m_form.get()));
        QTest::keyClick(m_form->list(), Qt::Key_End);
        clipboardDuringWait = m_t->clipboard.held();
        rowDuringWait = m_form->list()->currentRow();
        w->activateWindow();
        QVERIFY(becomesActive(w));
        VariableAnswers::typeAndEnter(QStringLiteral("21"))(w);
    });
    click("Command1");
    // Moving to the last row put its text on the clipboard although the evaluator was waiting.
    QCOMPARE(clipboardDuringWait, QStringLiteral("plain words"));
    QCOMPARE(rowDuringWait, 3);
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("42"));
}

void TestMathWindows::altMWhileAskingTakesTheNewItem()
{
    QVERIFY(openOn(2));
    // This step gives no answer: opening the evaluator on another item is itself what ends the
    // wait.
    m_answers->add([this](VariableWindow *) {
        m_t->app.list().listProcess(0, ListOp::Load);
        m_form->activateWindow();
        QVERIFY(becomesActive(m_form.get()));
        QTest::keyClick(m_form->list(), Qt::Key_M, Qt::AltModifier);
    });
    click("Command1");
    // <b> is never asked for, as the old evaluation ends with the new opening.
    QCOMPARE(m_answers->prompts.size(), 1);
    MathEvaluatorWindow *w = m_popups->mathWindow();
    QVERIFY(w->isVisible());
    QVERIFY(!w->variableWindow()->isVisible());
    QCOMPARE(box("Text1")->toPlainText(), QStringLiteral("2 * 3"));
    QCOMPARE(box("Text2")->toPlainText(), QString());
    QCOMPARE(label("Label3")->text(), QString());
    // The evaluator can be used at once after the interrupted question: 2 * 3 gives 6.
    click("Command1");
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("6"));
}

void TestMathWindows::typingStopsAtTheLimit()
{
    QVERIFY(openOn(3));
    QPlainTextEdit *text1 = box("Text1");
    // Starts two characters short of 1000, so of the four keys typed only "2" and "3" fit.
    text1->setPlainText(QString(998, QLatin1Char('1')));
    text1->moveCursor(QTextCursor::End);
    QTest::keyClicks(text1, QStringLiteral("2345"));
    QCOMPARE(text1->toPlainText(), QString(998, QLatin1Char('1')) + QStringLiteral("23"));
    QCOMPARE(m_t->app.math().expression(), text1->toPlainText());

    // A longer text from an item stays whole; typing adds nothing to it.
    const QString longItem = QString(1500, QLatin1Char('1'));
    // The limit holds for typing, not for text taken from an item, so all 1500 characters arrive.
    // Evaluating them is what gets refused.
    m_t->app.math().evaluateSelectedItem(longItem);
    QCOMPARE(text1->toPlainText(), longItem);
    QTest::keyClicks(text1, QStringLiteral("9"));
    QCOMPARE(text1->toPlainText(), longItem);
    click("Command1");
    QCOMPARE(label("Label3")->text(), shownPrefix + QStringLiteral("Expression too long"));
}

void TestMathWindows::typingReachesTheSessionThroughItsRows()
{
    QVERIFY(openOn(1));
    MathSession &session = m_t->app.math();
    CommandTable &table = m_t->app.commands();
    // The windows' events have their rows while the windows are there...
    for (Command c : {Command::MathExpressionTyped, Command::MathVariableTyped, Command::MathVariableActivate,
                      Command::MathVariableClosed})
        QVERIFY2(table.contains(c), qPrintable(commandName(c)));

    // ...and typing reaches the session through them only: without its row,
    // a key changes the box and nothing else.
    box("Text1")->moveCursor(QTextCursor::End);
    QTest::keyClicks(box("Text1"), QStringLiteral(" + 1"));
    QCOMPARE(session.expression(), QStringLiteral("<x> * 2 + 1"));
    // Starts as "unset" so that the empty value expected later can only come from the step having
    // run.
    QString valueWithoutRow = QStringLiteral("unset");
    m_answers->add([&](VariableWindow *w) {
        // The row is taken out while the question is open. The 7 then shows in the box, but the
        // session's value stays empty. The table belongs to this test's own app, so other tests
        // keep their rows.
        table.remove(Command::MathVariableTyped);
        QTest::keyClicks(w->valueBox(), QStringLiteral("7"));
        valueWithoutRow = session.variableValue();
        QTest::keyClick(w->valueBox(), Qt::Key_Escape);
    });
    click("Command1");
    QCOMPARE(m_answers->prompts.size(), 1);
    QCOMPARE(valueWithoutRow, QString());
    table.remove(Command::MathExpressionTyped);
    box("Text1")->moveCursor(QTextCursor::End);
    QTest::keyClicks(box("Text1"), QStringLiteral("2"));
    QCOMPARE(box("Text1")->toPlainText(), QStringLiteral("<x> * 2 + 12"));
    // The box now ends in "12" and the session still holds "+ 1": without its row the last key was
    // not passed on.
    QCOMPARE(session.expression(), QStringLiteral("<x> * 2 + 1"));
}

// Creates the application object and runs the test slots. The include after it brings in the
// generated code for the Q_OBJECT classes, which is needed here because they are declared in a
// source file and not in a header.
QTEST_MAIN(TestMathWindows)
#include "tst_mathwindows.moc"
