// The main window with the keyboard alone and as a screen reader meets it:
// the order Tab walks, the buttons and boxes pressed from the keyboard, the
// font bar's value, the menu of every command, the names, and what is said.
#include "app.h"
#include "commandmenu.h"
#include "feedback.h"
#include "fontbar.h"
#include "itemviewbars.h"
#include "listbox.h"
#include "liststore.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "spokennote.h"
#include "testapp.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>

#include <memory>

class TestMainWindowAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabWalksTheColumnAndBackToTheList();
    void shiftTabWalksBack();
    void keysPressAFocusedButton_data();
    void keysPressAFocusedButton();
    void spaceTicksAFocusedBox();
    void escapeOnAFocusedControlCancelsWhatWaits_data();
    void escapeOnAFocusedControlCancelsWhatWaits();
    void fontBarTakesUpAndDownAndSaysTheSize();
    void selectorKeepsTheFocusTabBroughtIn();
    void menuKeysOpenTheMenuOfEveryCommand_data();
    void menuKeysOpenTheMenuOfEveryCommand();
    void menuEntriesRunWhatTheirControlsAndKeysRun();
    void namesAndDescriptionsWithoutPadding();
    void whatHappensReachesTheScreenReader();
    void theListsOtherPartsStandBesideIt();

private:
    // Qt returns null here while no window of the program is active, so init() waits for
    // activation before a test relies on it.
    QWidget *focused() const { return QApplication::focusWidget(); }
    QStringList walk(Qt::KeyboardModifiers modifiers, int steps);
    QStringList actionTexts() const;
    QList<Command> startedCommands() const;

    // Declared before the window, whose logic is built on this app. Members are destroyed in
    // reverse order, so the window goes first even without cleanup().
    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    // Filled by the connection made in init(), in the order the window emits. Tests clear it
    // midway when only the next step's commands matter.
    QList<CommandCall> m_calls;
};

// Runs once, ahead of the first init(), so the install is in place for every window the tests
// build.
void TestMainWindowAccess::initTestCase()
{
    // As the program does before it builds its windows.
    ItemViewBars::install();
}

void TestMainWindowAccess::init()
{
    m_t = std::make_unique<TestApp>();
    // Three rows are what later tests count on: "2 of 3" after a move and three children in the
    // accessible table.
    openList(*m_t, "alpha one\r\nbeta two\r\ngamma three");
    m_t->app.list().listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_form->placeWindowTwips(QRect(1500, 1500, 6630, 12240));
    m_form->show();
    m_form->activateWindow();
    // Without an active window, setFocus() would only note the wish and focusWidget() would stay
    // null, so the focus check below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->list()->setFocus();
    QCOMPARE(focused(), m_form->list());
    m_calls.clear();
    // Connected last, so commands emitted while the window was being set up are not recorded. The
    // connection ends with the window, so a new one in each init() does not make calls count
    // twice.
    connect(m_form.get(), &MainWindow::commandStarted, this, [this](const CommandCall &c) { m_calls.append(c); });
}

void TestMainWindowAccess::cleanup()
{
    // The window's logic was built from m_t->app, so the window must be gone before the app is.
    m_form.reset();
    m_t.reset();
}

// Each press goes to the widget that has the focus at that moment, so a step starts where the last
// one ended. The name is taken after the press: the starting widget is not in the result, and a
// walk from List1 begins with Command1.
QStringList TestMainWindowAccess::walk(Qt::KeyboardModifiers modifiers, int steps)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab, modifiers);
        // A lost focus is written down as "(none)", so it shows up in the comparison at the step
        // where it happened.
        names.append(focused() ? focused()->objectName() : QStringLiteral("(none)"));
    }
    return names;
}

// Separators are left out, even those that carry a caption, so the size is the number of entries
// that can be chosen. The text keeps the tab and the key names after it, as in "Paste\tF1, V".
QStringList TestMainWindowAccess::actionTexts() const
{
    QStringList texts;
    for (const QAction *action : m_form->commandMenu()->actions()) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

// Keeps the command of each call and drops its other details. Comparing the whole list checks the
// order and also that nothing further was started.
QList<Command> TestMainWindowAccess::startedCommands() const
{
    QList<Command> out;
    for (const CommandCall &c : m_calls)
        out.append(c.command);
    return out;
}

namespace {

// The controls as they stand, from the top of the column down.
const QStringList columnOrder = {
    QStringLiteral("Command1"),  QStringLiteral("Command2"),  QStringLiteral("Command3"),  QStringLiteral("Command5"),
    QStringLiteral("Command4"),  QStringLiteral("FontBar"),   QStringLiteral("Check1"),    QStringLiteral("Combo1"),
    QStringLiteral("Check2"),    QStringLiteral("Command29"), QStringLiteral("Command32"), QStringLiteral("Command25"),
    QStringLiteral("Command23"), QStringLiteral("Command24"), QStringLiteral("Command22"), QStringLiteral("Command33"),
    QStringLiteral("Command26"), QStringLiteral("Command21"), QStringLiteral("Command20"), QStringLiteral("Command6"),
    QStringLiteral("Command7"),  QStringLiteral("Command11"), QStringLiteral("Command8"),  QStringLiteral("Command31"),
    QStringLiteral("Command12"), QStringLiteral("Command13"), QStringLiteral("Command14"), QStringLiteral("Command15"),
    QStringLiteral("Command16"), QStringLiteral("Command17"), QStringLiteral("Command18"), QStringLiteral("Command19"),
    QStringLiteral("Command9"),  QStringLiteral("Command10"),
};

} // namespace

void TestMainWindowAccess::tabWalksTheColumnAndBackToTheList()
{
    // The column holds 34 names. With List1 added the walk takes 35 presses, and the last one
    // closes the circle at the list, where init() put the focus.
    QStringList expected = columnOrder;
    expected.append(QStringLiteral("List1"));
    QCOMPARE(walk(Qt::NoModifier, int(expected.size())), expected);
    // Tab is no command of the list's keyboard map.
    QVERIFY(m_calls.isEmpty());
}

void TestMainWindowAccess::shiftTabWalksBack()
{
    // The reverse iterators turn the column round: Command10 comes first, Command1 is the 34th,
    // and List1 closes the circle again.
    QStringList expected(columnOrder.crbegin(), columnOrder.crend());
    expected.append(QStringLiteral("List1"));
    QCOMPARE(walk(Qt::ShiftModifier, int(expected.size())), expected);
}

void TestMainWindowAccess::keysPressAFocusedButton_data()
{
    // Column types must match the QFETCH types exactly. Key and command travel as int and are cast
    // back where they are used.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("command");

    QTest::newRow("Space on Top") << QStringLiteral("Command1") << int(Qt::Key_Space) << int(Command::Top);
    QTest::newRow("Enter on Bottom") << QStringLiteral("Command2") << int(Qt::Key_Return) << int(Command::Bottom);
    QTest::newRow("keypad Enter on sort") << QStringLiteral("Command9") << int(Qt::Key_Enter) << int(Command::Sort);
}

void TestMainWindowAccess::keysPressAFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, command);

    QWidget *b = m_form->control(button);
    b->setFocus(Qt::TabFocusReason);
    QCOMPARE(focused(), b);
    // Taken as a base because the focus may already have been returned during setup; only the
    // difference belongs to the key.
    const int returns = m_t->desk.focusReturns;
    // Key_Enter is the keypad's key and arrives with the keypad modifier on a real keyboard;
    // Key_Return and Space come without it.
    QTest::keyClick(b, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // One command, the button's, and no new item for the Enter; the focus
    // goes back to the list first, as after a click.
    QCOMPARE(startedCommands(), QList<Command>{Command(command)});
    QCOMPARE(m_t->desk.focusReturns, returns + 1);
    QVERIFY(m_t->desk.itemBoxes.isEmpty());
}

void TestMainWindowAccess::spaceTicksAFocusedBox()
{
    auto *mono = qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("Check1")));
    mono->setFocus(Qt::TabFocusReason);
    // Both boxes are measured from this one count, so the second check expects two returns: one
    // for Check1 and one for Check2.
    const int returns = m_t->desk.focusReturns;
    QTest::keyClick(mono, Qt::Key_Space);
    QVERIFY(mono->isChecked());
    // The tick has to travel through the app to the list's font, so the box's own state alone
    // would not prove it.
    QVERIFY(m_form->list()->font().styleHint() == QFont::Monospace);
    QCOMPARE(m_t->desk.focusReturns, returns + 1);

    auto *invert = qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("Check2")));
    invert->setFocus(Qt::TabFocusReason);
    QTest::keyClick(invert, Qt::Key_Space);
    QVERIFY(m_t->app.list().invertOrder());
    QCOMPARE(m_t->desk.focusReturns, returns + 2);
}

void TestMainWindowAccess::escapeOnAFocusedControlCancelsWhatWaits_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("a button") << QStringLiteral("Command8");
    QTest::newRow("a box") << QStringLiteral("Check2");
    QTest::newRow("the font bar") << QStringLiteral("FontBar");
}

void TestMainWindowAccess::escapeOnAFocusedControlCancelsWhatWaits()
{
    QFETCH(QString, control);
    QWidget *w = m_form->control(control);
    w->setFocus(Qt::TabFocusReason);
    // Set straight on the app instead of by a command, so the record holds the Escape and nothing
    // else. It comes after the focus change, so the key is the only step between setting the name
    // and finding it empty.
    m_t->app.pending().set(QStringLiteral("gather"));
    QTest::keyClick(w, Qt::Key_Escape);
    QCOMPARE(startedCommands(), QList<Command>{Command::Escape});
    QVERIFY(m_t->app.pending().name().isEmpty());
}

void TestMainWindowAccess::fontBarTakesUpAndDownAndSaysTheSize()
{
    auto *bar = qobject_cast<FontBar *>(m_form->control(QStringLiteral("FontBar")));
    bar->setFocus(Qt::TabFocusReason);
    // The trace starts at 9 points. One Up gives 10, and the bar, the app's window state and the
    // list's font must all agree on it.
    QCOMPARE(bar->points(), 9);
    QTest::keyClick(bar, Qt::Key_Up);
    QCOMPARE(bar->points(), 10);
    QCOMPARE(m_t->app.window().fontSize(), 10);
    QCOMPARE(m_form->list()->font().pointSize(), 10);
    // It keeps the focus, so the next press goes on.
    QCOMPARE(focused(), bar);

    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Slider);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("font"));
    // The same interface is read again after the Down presses, which shows that it reports the
    // bar's present value and not a copy from the time of the query.
    QAccessibleValueInterface *value = a->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 10);
    QCOMPARE(value->minimumValue().toInt(), 6);
    QCOMPARE(value->maximumValue().toInt(), 14);

    // At one point a press, four presses lead from 10 to the minimum of 6. The other six must
    // leave the value there.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(bar, Qt::Key_Down);
    QCOMPARE(value->currentValue().toInt(), 6);
}

void TestMainWindowAccess::selectorKeepsTheFocusTabBroughtIn()
{
    QWidget *check1 = m_form->control(QStringLiteral("Check1"));
    QWidget *combo = m_form->control(QStringLiteral("Combo1"));
    check1->setFocus(Qt::TabFocusReason);
    // Tab goes down on the box before and comes up on the selector.
    const int returns = m_t->desk.focusReturns;
    // Press and release are sent apart because the focus moves between them. A keyClick() would
    // deliver both to the box, and the selector would not see the stray release this test is
    // about.
    QTest::keyPress(check1, Qt::Key_Tab);
    QCOMPARE(focused(), combo);
    QTest::keyRelease(combo, Qt::Key_Tab);
    QCOMPARE(m_t->desk.focusReturns, returns);
    QVERIFY(startedCommands().isEmpty());
    // A key pressed in the selector still gives the list back its keys on
    // coming up, and puts the current list back.
    QTest::keyClick(combo, Qt::Key_Down);
    // One click of Down makes three commands: the arrow key, the selection it causes and the key
    // coming up. Between them the focus is returned twice, and the selector and the list number
    // both end at 0, where they began.
    QCOMPARE(startedCommands(), (QList<Command>{Command::SelectorArrowKey, Command::SelectList,
                                                Command::SelectorKeyUp}));
    QCOMPARE(m_t->desk.focusReturns, returns + 2);
    QCOMPARE(qobject_cast<QComboBox *>(combo)->currentIndex(), 0);
    QCOMPARE(m_t->app.lists().listNumber(), qint16(0));
}

void TestMainWindowAccess::menuKeysOpenTheMenuOfEveryCommand_data()
{
    QTest::addColumn<int>("key");
    // The modifiers keep their own flag type here, so the row values are spelled out as
    // Qt::KeyboardModifiers to match the column.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestMainWindowAccess::menuKeysOpenTheMenuOfEveryCommand()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QTest::keyClick(m_form->list(), Qt::Key(key), modifiers);
    CommandMenu *menu = m_form->commandMenu();
    QVERIFY(menu);
    // The menu is a window of its own, so its state is read only after it has been exposed.
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QStringList texts = actionTexts();
    // Every button, the two boxes and what only a key does; the first active.
    QCOMPARE(texts.size(), 30 + 2 + 17);
    QCOMPARE(menu->activeAction()->text(), QStringLiteral("Top"));
    QVERIFY(texts.contains(QStringLiteral("Paste\tF1, V")));
    QVERIFY(texts.contains(QStringLiteral("Edit")));
    QVERIFY(texts.contains(QStringLiteral("move up\tAlt+Up")));
    QVERIFY(texts.contains(QStringLiteral("find in all lists\tCtrl+F")));
    QVERIFY(texts.contains(QStringLiteral("copy without label\tCtrl+Space")));
    QVERIFY(texts.contains(QStringLiteral("un-erase")));
    // The frames' captions head their groups.
    QStringList sections;
    for (const QAction *action : menu->actions()) {
        // A section heading in a QMenu is a separator with text, while a plain dividing line has
        // none and is skipped.
        if (action->isSeparator() && !action->text().isEmpty())
            sections.append(action->text());
    }
    QCOMPARE(sections, (QStringList{QStringLiteral("text"), QStringLiteral("list")}));
    menu->close();
}

void TestMainWindowAccess::menuEntriesRunWhatTheirControlsAndKeysRun()
{
    QTest::keyClick(m_form->list(), Qt::Key_Menu);
    CommandMenu *menu = m_form->commandMenu();
    // Drops anything the menu key itself may have started, so the next comparison sees the entry's
    // command alone.
    m_calls.clear();
    // Finds an entry by its label, the part before the tab: "Paste\tF1, V" is found as "Paste". A
    // text without a tab is compared whole. The result is null when no label matches.
    const auto entry = [menu](const QString &text) -> QAction * {
        for (QAction *action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == text)
                return action;
        }
        return nullptr;
    };
    QVERIFY(entry(QStringLiteral("sort")));
    // trigger() runs the entry directly, with no mouse or key event going through the menu.
    entry(QStringLiteral("sort"))->trigger();
    QCOMPARE(startedCommands(), QList<Command>{Command::Sort});

    // A box's entry ticks the box, as a click does.
    m_calls.clear();
    auto *mono = qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("Check1")));
    // The entry toggles, so the box has to start unticked for the trigger to mean ticking.
    QVERIFY(!mono->isChecked());
    entry(QStringLiteral("mono"))->trigger();
    QVERIFY(mono->isChecked());
    QVERIFY(m_form->list()->font().styleHint() == QFont::Monospace);

    // F8 acts on coming up: its going down comes first.
    m_calls.clear();
    entry(QStringLiteral("previous list"))->trigger();
    // The order matters: the switch must follow the key-down command, as it would with a real key.
    QCOMPARE(startedCommands(), (QList<Command>{Command::HistoryKeyDown, Command::HistorySwitch}));
    m_calls.clear();
    entry(QStringLiteral("edit item"))->trigger();
    QCOMPARE(startedCommands(), QList<Command>{Command::EditItem});
    menu->close();
}

void TestMainWindowAccess::namesAndDescriptionsWithoutPadding()
{
    // Looks the control up by its object name and asks its accessible interface, not the widget,
    // for the text. A control without an interface gives "(none)", which matches no expected
    // value.
    const auto text = [this](const char *name, QAccessible::Text t) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(m_form->control(QLatin1String(name)));
        return a ? a->text(t) : QStringLiteral("(none)");
    };
    QCOMPARE(text("Command4", QAccessible::Name), QStringLiteral("Edit"));
    const QString editTip = m_form->control(QStringLiteral("Command4"))->toolTip();
    // Makes sure that the tip really is padded; otherwise the trimmed comparison below would hold
    // without any trimming being done.
    QVERIFY(editTip.startsWith(QLatin1Char(' ')));
    QCOMPARE(text("Command4", QAccessible::Description), editTip.trimmed());
    // Only the ends are trimmed. The two spaces before "<home>" inside the tip stay.
    QCOMPARE(text("Command1", QAccessible::Description), QStringLiteral("scroll to top of list  <home>"));
    QCOMPARE(text("Command3", QAccessible::Name), QStringLiteral("Paste"));
    QCOMPARE(text("Check2", QAccessible::Name), QStringLiteral("invert"));
    // What the window shows keeps its padding.
    QCOMPARE(qobject_cast<QAbstractButton *>(m_form->control(QStringLiteral("Command4")))->text(),
             QStringLiteral("Edit "));
    QCOMPARE(m_form->control(QStringLiteral("Command1"))->toolTip(), QStringLiteral(" scroll to top of list  <home>"));
}

void TestMainWindowAccess::whatHappensReachesTheScreenReader()
{
    auto *note = m_form->findChild<SpokenNote *>();
    QVERIFY(note);
    // Queried once and kept: the name read from it later must follow the latest message.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(note);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Notification);
    // It shows nothing.
    QVERIFY(note->geometry().isEmpty());

    m_t->app.feedback().setStatus(QStringLiteral("list updated"));
    QCOMPARE(m_form->lastSpoken(), QStringLiteral("list updated"));
    QVERIFY(note->isVisible());
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("list updated"));

    // A timed message goes by another call than the status, yet it must replace the status as the
    // last thing spoken.
    m_t->app.feedback().timed_msg(QStringLiteral("String not found"));
    QCOMPARE(m_form->lastSpoken(), QStringLiteral("String not found"));

    QTest::keyClick(m_form->list(), Qt::Key_Down, Qt::AltModifier);
    // Alt+Down from the first row ends on the second. The position is spoken counting from one, so
    // row index 1 of three rows becomes "2 of 3".
    QCOMPARE(m_form->lastSpoken(), QStringLiteral("2 of 3"));
}

void TestMainWindowAccess::theListsOtherPartsStandBesideIt()
{
    // The area the rows are drawn on and the boxes of the scroll bars: a
    // screen reader asks their parent for their place, and the list's table
    // of rows, which holds rows alone, is not asked.
    ListBox *list = m_form->list();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    QList<QWidget *> parts;
    for (QObject *child : list->children()) {
        // Comparing the meta-object, instead of casting, picks children that report plain QWidget
        // as their class. Subclasses with a meta-object of their own are passed over.
        if (child->isWidgetType() && child->metaObject() == &QWidget::staticMetaObject)
            parts.append(static_cast<QWidget *>(child));
    }
    QVERIFY(parts.contains(list->viewport()));
    // The viewport and one container for each of the two scroll bars make at least three.
    QVERIFY(parts.size() >= 3);
    // Has to be set before the loop: from here on, a warning that mentions indexOfChild fails the
    // test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("indexOfChild")));
    for (QWidget *part : std::as_const(parts)) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(part);
        QVERIFY(a);
        QVERIFY(a->parent());
        QVERIFY(a->parent() != table);
        // The index is not needed. The call is made for the warning it would raise if the parent
        // could not place this child.
        a->parent()->indexOfChild(a);
    }
    // The rows are still the table's.
    QCOMPARE(table->childCount(), 3);
}

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestMainWindowAccess)
#include "tst_mainwindowaccess.moc"
