/*
 * Runs the main window on the real application logic, with clipboard, printer and message boxes
 * replaced by fakes, and checks what a user would see. Before a test, init() writes a list of
 * three items, builds the window and its popups on top of the application object and loads the
 * list; cleanup() takes them down in reverse. A test then sends keys, clicks, drops or resizes,
 * and compares the widgets, the application's state and the list file. Commands started by the
 * window are recorded in m_calls, which shows what an event set off, or that it set off nothing.
 */
#include "app.h"
#include "controltable.h"
#include "fakeprinter.h"
#include "feedback.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "aboutwindow.h"
#include "helpwindow.h"
#include "printlistdialog.h"
#include "savedsettingswindow.h"
#include "framebox.h"
#include "linuxshell.h"
#include "settings.h"
#include "spokennote.h"
#include "listbox.h"
#include "liststore.h"
#include "testapp.h"
#include "windowlayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMetaEnum>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace WindowLayout;

namespace {

// What a scroll bar tells its style when it draws itself.
QStyleOptionSlider sliderOption(const QScrollBar *bar)
{
    // Filled by hand because QScrollBar's own initStyleOption is protected.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    // Tells the style which end of the groove holds the largest value. Left out for a bar with
    // inverted appearance, the thumb's rectangle would be worked out at the wrong end.
    option.upsideDown = bar->invertedAppearance();
    return option;
}

// The rectangle is in the bar's own coordinates, so its centre can go straight to a mouse click
// and its edges can be compared with a grab of the bar.
QRect subControl(const QScrollBar *bar, QStyle::SubControl part)
{
    const QStyleOptionSlider option = sliderOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

} // namespace

// Holds a fresh application, window and set of popups for one test at a time. The members are
// pointers so that init() can build them and cleanup() can destroy them in a fixed order between
// tests.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keyboardMap_data();
    void keyboardMap();
    void keysOutsideTheMap_data();
    void keysOutsideTheMap();
    void clickCopiesArrowDoesNot();
    void pageKeysCopyWhereTheSelectionStands_data();
    void pageKeysCopyWhereTheSelectionStands();
    void leftAndRightMoveQuietly();
    void longRowsAreCutNotScrolled();
    void programSelectionDoesNotCopy();
    void editItem_data();
    void editItem();
    void topAndBottom_data();
    void topAndBottom();
    void editListOpensAnEditor_data();
    void editListOpensAnEditor();
    void monoAndFontBar();
    void invertBoxReversesTheListKeepingTheItem();
    void mousePressOnTheWindowEndsWhatWaits();
    void eventsReachTheRunnerThroughTheWindow_data();
    void eventsReachTheRunnerThroughTheWindow();
    void fontBarRunsUpToLarger();
    void layoutPlaces_data();
    void layoutPlaces();
    void compactLayoutPlaces_data();
    void compactLayoutPlaces();
    void secondF9BringsTheFirstLayoutBack();
    void everyControlIsPlaced();
    void controlsStandOnTheirPixels_data();
    void controlsStandOnTheirPixels();
    void resizeHoldsTheMinimumSize();
    void placeKeepsItsTwipsUntilMoved();
    void placeOutOfReachComesOnScreen_data();
    void placeOutOfReachComesOnScreen();
    void listSelectorDropsDownAFewRows();
    void buttonsAreFlat_data();
    void buttonsAreFlat();
    void frameCaptionsSitOnTheTopLine();
    void captionsAndToolTips_data();
    void captionsAndToolTips();
    void dragCarriesTheWholeItem();
    void dropOnTheListAppendsACopy_data();
    void dropOnTheListAppendsACopy();
    void savedSettingsWindowShowsTheFile();
    void f6PrintsTheListInAModalWindow();
    void f12ShowsHelpTopics();
    void rightClickShowsAbout();

private:
    QStringList fileItems() const;
    void sendKey(const QString &action, int key, Qt::KeyboardModifiers modifiers);
    void raiseEvent(const QString &event);
    QStringList startedCalls() const;

    // The Edit button reaches the desktop through the real shell service.
    LinuxShell m_shell;
    // The window and the popups are built on this object's app, so it is created first and
    // destroyed last.
    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    // Built with a reference to the window, so it has to go before m_form does.
    std::unique_ptr<PopupWindows> m_popups;
    // Commands started since the end of init(), in the order they came; setup's own commands are
    // not among them.
    QList<CommandCall> m_calls;
};

// The order matters: the file must exist before the list is opened, and the window and popups
// stand before the load so that they can show it. Recording begins at the very end, so m_calls
// starts empty for the test.
void TestMainWindow::init()
{
    m_t = std::make_unique<TestApp>(&m_shell);
    // There is no line break after the last item. fileItems() splits on CR LF, so a closing break
    // would show up there as a fourth, empty item.
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")), "alpha one\r\nbeta two\r\ngamma three");
    ListStore &list = m_t->app.list();
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
    m_t->app.lists().fillListSelector();
    m_t->app.lists().setSelectorPosition(0);
    list.openListFiles();
    // Loading with index 0 selects the first item, the starting point many tests rely on.
    list.listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    // 4005 twips are 267 whole pixels.
    m_form->placeWindowTwips(QRect(1500, 1500, 4005, 9000));
    m_form->show();
    // A failed check in init() makes Qt Test skip the test function, so no test sends input to a
    // window that is not up.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->list()->setFocus();
    // The list outlives a single test, so it is emptied here. The connection needs no undoing, as
    // it ends when cleanup() destroys the window that sends the signal.
    m_calls.clear();
    connect(m_form.get(), &MainWindow::commandStarted, this, [this](const CommandCall &c) { m_calls.append(c); });
}

// Reverse order of building: the popups refer to the window, and both refer to the app.
void TestMainWindow::cleanup()
{
    m_popups.reset();
    m_form.reset();
    m_t.reset();
}

// Reads the file from disk and not the list in memory, so a test using it also checks that the
// change was saved.
QStringList TestMainWindow::fileItems() const
{
    return QString::fromUtf8(readBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt"))))
        .split(QStringLiteral("\r\n"));
}

// Press and release can be sent apart because some commands belong to one of them, as with F8. An
// action other than "press" or "release" sends both.
void TestMainWindow::sendKey(const QString &action, int key, Qt::KeyboardModifiers modifiers)
{
    ListBox *list = m_form->list();
    if (action == QLatin1String("press"))
        QTest::keyPress(list, Qt::Key(key), modifiers);
    else if (action == QLatin1String("release"))
        QTest::keyRelease(list, Qt::Key(key), modifiers);
    else
        QTest::keyClick(list, Qt::Key(key), modifiers);
}

// Raises one event of the window, as the user would.
void TestMainWindow::raiseEvent(const QString &event)
{
    // Just outside Frame1's lower left corner. In the window of init() that is (163, 149): right
    // of the list, which ends at x 157, and left of the frame, which starts at 167.
    const QPoint background = m_form->control(QStringLiteral("Frame1"))->geometry().bottomLeft() + QPoint(-4, 4);
    // If a control stood at this point, it would take the mouse press or drop and the window
    // itself would not see it.
    QVERIFY(!m_form->childAt(background));
    QMimeData text;
    text.setText(QStringLiteral("dropped"));
    // A drop has to follow a drag enter on the same target, as in a real drag. Both events point
    // to the local text object, which lives until raiseEvent returns; sendEvent delivers at once.
    const auto drop = [&text](QWidget *target, const QPoint &at) {
        QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    };
    if (event == QLatin1String("font bar")) {
        auto *bar = qobject_cast<QScrollBar *>(m_form->control(QStringLiteral("FontBar")));
        // SC_ScrollBarSubLine is the upper arrow of a vertical bar.
        QTest::mouseClick(bar, Qt::LeftButton, {}, subControl(bar, QStyle::SC_ScrollBarSubLine).center());
    } else if (event == QLatin1String("mono box") || event == QLatin1String("invert box")) {
        const QString name = event == QLatin1String("mono box") ? QStringLiteral("Check1") : QStringLiteral("Check2");
        QTest::mouseClick(m_form->control(name), Qt::LeftButton);
    } else if (event == QLatin1String("drop on the list")) {
        drop(m_form->list()->viewport(), m_form->list()->viewport()->rect().center());
    } else if (event == QLatin1String("drop on the background")) {
        drop(m_form.get(), background);
    } else if (event == QLatin1String("press on the background")) {
        QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, background);
    } else if (event.startsWith(QLatin1String("key "))) {
        const QMap<QString, Qt::Key> keys{{QStringLiteral("key Down"), Qt::Key_Down},
                                          {QStringLiteral("key Up"), Qt::Key_Up},
                                          {QStringLiteral("key End"), Qt::Key_End},
                                          {QStringLiteral("key Home"), Qt::Key_Home}};
        // value() would quietly return a default key for an unknown name, so the name is checked
        // first.
        QVERIFY(keys.contains(event));
        QTest::keyClick(m_form->list(), keys.value(event));
    } else if (event == QLatin1String("resize")) {
        m_form->resize(m_form->size() + QSize(20, 20));
    } else {
        // Without this a misspelt event name would do nothing, and a row that expects no commands
        // would pass.
        QFAIL(qPrintable(QStringLiteral("no such event: ") + event));
    }
}

// Writes a call as command name, number and, if there is one, text: a drop of "dropped" reads
// "DropOnList 0 dropped", a press on the background "FormMouseDown 0". Failed comparisons are then
// readable.
QStringList TestMainWindow::startedCalls() const
{
    const QMetaEnum commands = QMetaEnum::fromType<Command>();
    QStringList out;
    for (const CommandCall &call : m_calls) {
        QString shown = QLatin1String(commands.valueToKey(int(call.command))) + QLatin1Char(' ')
                        + QString::number(call.number);
        if (!call.text.isEmpty())
            shown += QLatin1Char(' ') + call.text;
        out.append(shown);
    }
    return out;
}

// A row says how a key is sent, with which modifiers, and the one command it must start. The
// number is 0 unless the command takes one, as the word commands do.
void TestMainWindow::keyboardMap_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("number");

    const auto none = Qt::KeyboardModifiers();
    const auto row = [](const char *name, const char *action, int key, Qt::KeyboardModifiers m, Command c,
                        int n = 0) { QTest::newRow(name) << QString::fromLatin1(action) << key << m << int(c) << n; };
    row("F1 pastes", "press", Qt::Key_F1, none, Command::Paste);
    row("V pastes", "press", Qt::Key_V, none, Command::Paste);
    row("F finds anew", "press", Qt::Key_F, none, Command::FindNew);
    // "gamma three" starts with this letter, so the key search built into Qt's item views would
    // jump to row 2. keyboardMap expects the selection to stay on row 0.
    row("G finds again", "press", Qt::Key_G, none, Command::FindAgain);
    row("F3 finds again from list", "press", Qt::Key_F3, none, Command::FindAgainFromList);
    row("L lower", "press", Qt::Key_L, none, Command::LowerCase);
    row("U upper", "press", Qt::Key_U, none, Command::UpperCase);
    row("M mixed", "press", Qt::Key_M, none, Command::MixedCase);
    row("Alt+M evaluates", "press", Qt::Key_M, Qt::AltModifier, Command::Evaluate);
    row("Alt+Up moves up", "press", Qt::Key_Up, Qt::AltModifier, Command::MoveUp);
    row("Alt+Down moves down", "press", Qt::Key_Down, Qt::AltModifier, Command::MoveDown);
    row("Ctrl+Space unlabelled", "press", Qt::Key_Space, Qt::ControlModifier, Command::CopyUnlabelled);
    row("F4 open/run", "press", Qt::Key_F4, none, Command::OpenRun);
    row("Ctrl+F4 elevated", "press", Qt::Key_F4, Qt::ControlModifier, Command::OpenRunElevated);
    row("F6 print", "press", Qt::Key_F6, none, Command::PrintList);
    row("F7 gathers all", "press", Qt::Key_F7, none, Command::GatherAll);
    row("F8 down notes the time", "press", Qt::Key_F8, none, Command::HistoryKeyDown);
    // The release is sent without a press before it, so this row shows that the release alone
    // starts the switch, even with Ctrl held.
    row("F8 up switches, any modifier", "release", Qt::Key_F8, Qt::ControlModifier, Command::HistorySwitch);
    row("F12 help", "press", Qt::Key_F12, none, Command::ShowHelp);
    // Sent as press and release together. keyboardMap wants exactly one call, so the two halves
    // must not both start the command.
    row("digit 3 released selects word 3", "click", Qt::Key_3, none, Command::SelectWord, 3);
    row("keypad 7 released selects from word 7", "click", Qt::Key_7, Qt::KeypadModifier,
        Command::SelectWordsFrom, 7);
}

// Checks that one key starts exactly one command with the right number, and that the view and the
// store agree on the selected row afterwards.
void TestMainWindow::keyboardMap()
{
    QFETCH(QString, action);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, command);
    QFETCH(int, number);

    sendKey(action, key, modifiers);
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(int(m_calls.first().command), command);
    QCOMPARE(m_calls.first().number, number);
    // Keys are the list's own: none of them leaves it to another control, and
    // the list shows the selection the logic made (Alt+Down moves the item).
    QCOMPARE(m_form->list()->currentRow(), m_t->app.list().selectedRow());
    // Alt+Down takes the first item to row 1 with the selection on it. The other commands leave
    // row 0 selected; Alt+Up has nowhere to go from the top.
    QCOMPARE(m_t->app.list().selectedRow(), command == int(Command::MoveDown) ? 1 : 0);
}

// Modifiers must match exactly: V pastes but Ctrl+V does nothing, and Alt+Up moves an item but
// Ctrl+Alt+Up does not.
void TestMainWindow::keysOutsideTheMap_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const auto none = Qt::KeyboardModifiers();
    const auto row = [](const char *name, const char *action, int key, Qt::KeyboardModifiers m) {
        QTest::newRow(name) << QString::fromLatin1(action) << key << m;
    };
    row("Ctrl+V nothing", "press", Qt::Key_V, Qt::ControlModifier);
    row("Alt+F1 nothing", "press", Qt::Key_F1, Qt::AltModifier);
    row("Shift+F nothing", "press", Qt::Key_F, Qt::ShiftModifier);
    row("Ctrl+M nothing", "press", Qt::Key_M, Qt::ControlModifier);
    row("Ctrl+Alt+Up nothing", "press", Qt::Key_Up, Qt::AltModifier | Qt::ControlModifier);
    row("Shift+F4 nothing", "press", Qt::Key_F4, Qt::ShiftModifier);
    // A digit acts through press and release, so both are sent here to show that neither half
    // starts a command.
    row("Shift+3 nothing", "click", Qt::Key_3, Qt::ShiftModifier);
    row("digit 0 nothing", "click", Qt::Key_0, none);
    row("a letter outside the map nothing", "click", Qt::Key_Q, none);
}

void TestMainWindow::keysOutsideTheMap()
{
    QFETCH(QString, action);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    sendKey(action, key, modifiers);
    QCOMPARE(m_calls.size(), 0);
    // Keys are the list's own: none of them leaves it to another control.
    QCOMPARE(m_form->list()->currentRow(), 0);
}

// Follows one window through a series of keys and a click, so the order counts: a quiet move must
// leave the clipboard alone without making the next real selection quiet as well.
void TestMainWindow::clickCopiesArrowDoesNot()
{
    FakeClipboard &clip = m_t->clipboard;
    clip.put(QStringLiteral("untouched"));
    QLabel *label3 = qobject_cast<QLabel *>(m_form->control(QStringLiteral("Label3")));
    ListBox *list = m_form->list();

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    // QCOMPARE wants the same type on both sides, hence the qint16; currentItem() counts from 0.
    QCOMPARE(m_t->app.list().currentItem(), qint16(1));
    // The label counts from 1 with a space in front, so item 1 reads " 2".
    QCOMPARE(label3->text(), QStringLiteral(" 2"));
    QCOMPARE(clip.held(), QStringLiteral("untouched"));

    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(clip.held(), QStringLiteral("beta two"));
    // The title shows the new clipboard text after three spaces.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("   beta two"));

    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(clip.held(), QStringLiteral("gamma three"));
    QCOMPARE(label3->text(), QStringLiteral(" 3"));
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(clip.held(), QStringLiteral("alpha one"));

    // Up at the top moves nothing, so nothing is swallowed later either.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentRow(), 0);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // visualRect() is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(clip.held(), QStringLiteral("beta two"));
    QCOMPARE(label3->text(), QStringLiteral(" 2"));

    // Shift with an arrow is not in the map: the selection stays.
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(list->currentRow(), 1);
}

// A loaded index of -1 selects the newest item, here "gamma three". The keys are ones that cannot
// move the selection any further: Home, End and the page keys must copy all the same, while Down,
// Up and Right leave the clipboard at "untouched".
void TestMainWindow::pageKeysCopyWhereTheSelectionStands_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("copied");

    const QByteArray three = "alpha one\r\nbeta two\r\ngamma three";
    const QString none = QStringLiteral("untouched");
    QTest::newRow("End on the newest, as right after start") << three << -1 << false << int(Qt::Key_End)
                                                             << QStringLiteral("gamma three");
    QTest::newRow("Page Down on the bottom row") << three << -1 << false << int(Qt::Key_PageDown)
                                                 << QStringLiteral("gamma three");
    QTest::newRow("Home on the top row") << three << 0 << false << int(Qt::Key_Home) << QStringLiteral("alpha one");
    QTest::newRow("Page Up on the top row") << three << 0 << false << int(Qt::Key_PageUp)
                                            << QStringLiteral("alpha one");
    // With the order inverted the newest item stands on the top row, so Home copies "gamma three"
    // where it would otherwise copy "alpha one".
    QTest::newRow("Home on the newest, inverted") << three << -1 << true << int(Qt::Key_Home)
                                                  << QStringLiteral("gamma three");
    QTest::newRow("End on the oldest, inverted") << three << 0 << true << int(Qt::Key_End)
                                                 << QStringLiteral("alpha one");
    QTest::newRow("End on a list of one") << QByteArray("only") << 0 << false << int(Qt::Key_End)
                                          << QStringLiteral("only");
    QTest::newRow("Down on the bottom row stays quiet") << three << -1 << false << int(Qt::Key_Down) << none;
    QTest::newRow("Up on the top row stays quiet") << three << 0 << false << int(Qt::Key_Up) << none;
    QTest::newRow("Right on the bottom row stays quiet") << three << -1 << false << int(Qt::Key_Right) << none;
}

void TestMainWindow::pageKeysCopyWhereTheSelectionStands()
{
    QFETCH(QByteArray, items);
    QFETCH(int, loaded);
    QFETCH(bool, invert);
    QFETCH(int, key);
    QFETCH(QString, copied);

    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")), items);
    ListStore &list = m_t->app.list();
    // Set before the load, so that the load below fills the rows in the order under test.
    list.setInvertOrder(invert);
    list.listProcess(qint16(loaded), ListOp::Load);
    // Taken after the load, as the row depends on both the index and the order: -1 in a list of
    // three gives row 2, or row 0 when inverted.
    const int row = m_form->list()->currentRow();
    m_t->clipboard.put(QStringLiteral("untouched"));

    QTest::keyClick(m_form->list(), Qt::Key(key));
    // The selection does not move; the key copies the row it stands on as a
    // click on it would, and the title shows the new clipboard text.
    QCOMPARE(m_form->list()->currentRow(), row);
    QCOMPARE(m_t->clipboard.held(), copied);
    if (copied != QLatin1String("untouched"))
        QCOMPARE(m_form->windowTitle(), QStringLiteral("   ") + copied);
}

// Right goes one row down and Left one row up, as the vertical arrows do. Label3 follows the
// selection, but the clipboard does not change, and the three keys give three quiet commands and
// nothing else.
void TestMainWindow::leftAndRightMoveQuietly()
{
    m_t->clipboard.put(QStringLiteral("untouched"));
    ListBox *list = m_form->list();
    QLabel *label3 = qobject_cast<QLabel *>(m_form->control(QStringLiteral("Label3")));
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(m_t->app.list().currentItem(), qint16(1));
    QCOMPARE(label3->text(), QStringLiteral(" 2"));
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(label3->text(), QStringLiteral(" 2"));
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("untouched"));
    QCOMPARE(m_calls.size(), 3);
    for (const CommandCall &call : std::as_const(m_calls))
        QCOMPARE(call.command, Command::MoveSelectionQuietly);
}

// Items 0 and 2 are over 400 characters long and item 1 is short, so the loads below select long
// and short rows in both orders.
void TestMainWindow::longRowsAreCutNotScrolled()
{
    // However the long row stands, first or selected, every load shows the
    // rows from their left edge, with no sideways scroll bar.
    const QByteArray longItem = QByteArray(400, 'w') + " end";
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")), longItem + "\r\nshort\r\n" + longItem);
    ListStore &list = m_t->app.list();
    ListBox *view = m_form->list();
    for (const auto &[invert, index] : {std::pair{false, 0}, {false, 1}, {false, 2}, {true, 0}, {true, 1}}) {
        list.setInvertOrder(invert);
        list.listProcess(qint16(index), ListOp::Load);
        // Lets any layout the view has put off take place before its scroll bar and row positions
        // are read.
        QCoreApplication::processEvents();
        const QString row = QStringLiteral("invert %1 item %2").arg(invert).arg(index);
        QVERIFY2(!view->horizontalScrollBar()->isVisible(), qPrintable(row));
        // A hidden bar can still be scrolled by the program. With a maximum of 0 the view has no
        // sideways range at all.
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(view->visualRect(view->model()->index(view->currentRow(), 0)).left(), 0);
        QCOMPARE(view->visualRect(view->model()->index(0, 0)).left(), 0);
    }
    // Keys that would scroll sideways in a wide view do not either.
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
}

// A load selects a row just as a click does but must not touch the clipboard. The click afterwards
// shows that this quiet handling ends with the load.
void TestMainWindow::programSelectionDoesNotCopy()
{
    m_t->clipboard.put(QStringLiteral("untouched"));
    m_t->app.list().listProcess(2, ListOp::Load);
    QCOMPARE(m_form->list()->currentRow(), 2);
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("untouched"));
    // The next user click acts in full.
    const QRect first = m_form->list()->visualRect(m_form->list()->model()->index(0, 0));
    QTest::mouseClick(m_form->list()->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("alpha one"));
}

// A cancelled dialog answers with an empty string, so an empty answer leaves the item as it was
// and does not blank it.
void TestMainWindow::editItem_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("second");
    QTest::newRow("changed") << "beta edited" << "list updated" << "beta edited";
    QTest::newRow("same text") << "beta two" << "no change" << "beta two";
    QTest::newRow("cancelled") << "" << "no change" << "beta two";
}

// The arrow key selects the second item without copying it, so "clip" must still be on the
// clipboard at the end: editing an item does not copy it either.
void TestMainWindow::editItem()
{
    QFETCH(QString, answer);
    QFETCH(QString, status);
    QFETCH(QString, second);
    m_t->clipboard.put(QStringLiteral("clip"));
    QTest::keyClick(m_form->list(), Qt::Key_Down);
    // Queued before F2, because the fake dialog answers while the key is still being handled.
    m_t->desk.itemAnswers << answer;

    QTest::keyClick(m_form->list(), Qt::Key_F2);
    QCOMPARE(m_t->desk.itemBoxes.size(), 1);
    QCOMPARE(m_t->desk.itemBoxes.first().caption, QStringLiteral("  Edit item"));
    QCOMPARE(m_t->desk.itemBoxes.first().prompt, QStringLiteral("Edit text as required"));
    QCOMPARE(m_t->desk.itemBoxes.first().initialText, QStringLiteral("beta two"));
    QCOMPARE(m_t->app.feedback().status(), status);
    QCOMPARE(fileItems(), QStringList({"alpha one", second, "gamma three"}));
    QCOMPARE(m_t->app.list().currentItem(), qint16(1));
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("clip"));
    // The application must count as ready again once the edit is over, for a cancelled edit as
    // well.
    QVERIFY(m_t->app.errors().appReady());
}

// Row is the place in the view and item the place in the stored list. With three items inverted,
// row 0 shows item 2 and row 2 shows item 0.
void TestMainWindow::topAndBottom_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("item");
    QTest::newRow("top") << false << "Command1" << 0 << 0;
    QTest::newRow("bottom") << false << "Command2" << 2 << 2;
    QTest::newRow("inverted top is the newest") << true << "Command1" << 0 << 2;
    QTest::newRow("inverted bottom is the oldest") << true << "Command2" << 2 << 0;
}

void TestMainWindow::topAndBottom()
{
    QFETCH(bool, invert);
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(int, item);
    m_t->clipboard.put(QStringLiteral("untouched"));
    QCheckBox *pageBreaksBox = qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("Check2")));
    if (invert) {
        // The order is turned by clicking the box and not by a setter, so the box, the view and
        // the store change together. Item 0 stays selected and now stands on row 2.
        QTest::mouseClick(pageBreaksBox, Qt::LeftButton);
        QVERIFY(m_t->app.list().invertOrder());
        // The same item stays selected, now shown at the other end.
        QCOMPARE(m_form->list()->currentRow(), 2);
    }
    qobject_cast<QAbstractButton *>(m_form->control(button))->click();
    QCOMPARE(m_form->list()->currentRow(), row);
    QCOMPARE(m_t->app.list().currentItem(), qint16(item));
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("untouched"));
    // The label numbers the stored item and not the row: the inverted top row shows item 2, so it
    // reads " 3".
    QCOMPARE(qobject_cast<QLabel *>(m_form->control(QStringLiteral("Label3")))->text(),
             QStringLiteral(" %1").arg(item + 1));
}

// The handler's exit code stands for the desktop's answer: 0 means the file was opened and no
// message may follow, while a failure must end in one message naming the VISUAL variable.
void TestMainWindow::editListOpensAnEditor_data()
{
    QTest::addColumn<int>("handlerExit");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("the desktop's handler opens it") << 0 << QStringList();
    QTest::newRow("nothing can open it")
        << 3 << QStringList{"Unable to open \n(code 31)\nno text editor found: set VISUAL to one, as in VISUAL=gedit"};
}

void TestMainWindow::editListOpensAnEditor()
{
    QFETCH(int, handlerExit);
    QFETCH(QStringList, messages);
    // The only program on PATH is a handler that records what it was given.
    QTemporaryDir bin;
    QFile handler(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(handler.open(QIODevice::WriteOnly));
    // Writes its arguments, one to a line, to a log beside itself, then ends with the row's exit
    // code. The shell has an absolute path because PATH will hold nothing but this script's
    // directory.
    handler.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.log\"\nexit " + QByteArray::number(handlerExit) + "\n");
    // Closing flushes the script to disk; Linux also refuses to run a file that is still open for
    // writing.
    handler.close();
    handler.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // An optional keeps an unset variable apart from one set to nothing, so both can be put back
    // exactly as they were.
    QList<std::pair<const char *, std::optional<QByteArray>>> saved;
    for (const char *name : {"PATH", "VISUAL", "EDITOR"})
        saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    qputenv("PATH", QFile::encodeName(bin.path()));
    // With both editor variables gone and PATH cut down, the handler is the one way left to open
    // the file, and the outcome does not depend on the machine.
    qunsetenv("VISUAL");
    qunsetenv("EDITOR");
    qobject_cast<QAbstractButton *>(m_form->control(QStringLiteral("Command4")))->click();
    // Put back before the next check. A failed check returns from the test at once, and the
    // changed PATH would otherwise reach the tests after it.
    for (const auto &[name, value] : saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    // The handler gets the list file's path; the window does not wait for it.
    QTRY_COMPARE(readBytes(handler.fileName() + QStringLiteral(".log")),
                 QFile::encodeName(m_t->app.list().listPath()) + "\n");
    QStringList shown;
    // QTRY_COMPARE evaluates its expression again at each try, so the texts are collected afresh
    // until the expected message has come in.
    const auto timedTexts = [&] {
        shown.clear();
        for (const FakeDesk::TimedMessage &m : std::as_const(m_t->desk.timed))
            shown.append(m.text);
        return shown;
    };
    QTRY_COMPARE(timedTexts(), messages);
    QVERIFY(m_t->desk.messages.isEmpty());
}

// Font family and size are separate settings: changing either must keep the other.
void TestMainWindow::monoAndFontBar()
{
    ListBox *list = m_form->list();
    QCOMPARE(list->font().family(), QStringLiteral("Arial"));
    QCOMPARE(list->font().pointSize(), 9);
    QTest::mouseClick(qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("Check1"))), Qt::LeftButton);
    QCOMPARE(list->font().family(), QStringLiteral("Lucida Console"));
    m_t->app.window().setFontSize(13);
    // The size is followed in both directions: set in the application it reaches the window and
    // the list, and set in the window it reaches the application.
    QCOMPARE(m_form->fontSize(), 13);
    QCOMPARE(list->font().pointSize(), 13);
    QCOMPARE(list->font().family(), QStringLiteral("Lucida Console"));
    m_form->setFontSize(6);
    QCOMPARE(m_t->app.window().fontSize(), 6);
    // The mouse was last used on the check box, so the focus must have gone back to the list,
    // where the keyboard commands work.
    QVERIFY(list->hasFocus());
}

// Item 0 of three stands on row 0, on row 2 once inverted, and on row 0 again after the second
// click. currentItem() stays 0 throughout, as turning the view does not renumber the stored items.
void TestMainWindow::invertBoxReversesTheListKeepingTheItem()
{
    ListStore &list = m_t->app.list();
    auto *box = qobject_cast<QCheckBox *>(m_form->control(QStringLiteral("Check2")));
    QCOMPARE(list.selectedRow(), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    // The newest item on top, the same item still selected, on the row it now stands on.
    QVERIFY(list.invertOrder());
    QCOMPARE(list.currentItem(), qint16(0));
    QCOMPARE(list.selectedRow(), 2);
    QCOMPARE(m_form->list()->currentRow(), 2);
    QVERIFY(m_form->list()->hasFocus());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!list.invertOrder());
    QCOMPARE(list.selectedRow(), 0);
    QVERIFY(!box->isChecked());
}

// A command waiting under a name must be dropped by a press on the bare window. The error context
// shows that the window's own mouse handler has run.
void TestMainWindow::mousePressOnTheWindowEndsWhatWaits()
{
    m_t->app.pending().set(QStringLiteral("gather"));
    // A left press on the window's background, away from every control.
    const QPoint background = m_form->control(QStringLiteral("Frame1"))->geometry().bottomLeft() + QPoint(-4, 4);
    QCOMPARE(m_form->childAt(background), nullptr);
    QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, background);
    QVERIFY(m_t->app.pending().name().isEmpty());
    QCOMPARE(m_t->app.errors().errorContext(), QStringLiteral("Form_MouseDown"));
}

// The calls are written as startedCalls() gives them: command, number, and text if there is any.
void TestMainWindow::eventsReachTheRunnerThroughTheWindow_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QStringList>("calls");

    const auto row = [](const char *event, const QStringList &calls) {
        QTest::newRow(event) << QString::fromLatin1(event) << calls;
    };
    // The size starts at 9, so one click on the up arrow asks for 10.
    row("font bar", {"FontSize 10"});
    row("mono box", {"MonoFont 1"});
    row("invert box", {"InvertOrder 1"});
    row("drop on the list", {"DropOnList 0 dropped"});
    row("drop on the background", {"DropOnForm 0 dropped"});
    row("press on the background", {"FormMouseDown 0"});
    // One resize starts two commands, and their order is part of the check.
    row("resize", {"FormResize 0", "ResizeLayout 0"});
    // The list moves first; its command gets the row reached.
    row("key Down", {"MoveSelectionQuietly 1"});
    row("key End", {"MoveSelection 2"});
    row("key Home", {"MoveSelection 0"});
    // The selection is already on the top row, so the key moves nothing and no command starts.
    row("key Up", {});
}

// Whatever raises it, each event's command starts on the window's one way to
// the runner, with what the event brings: none reaches the runner by a way of
// its own.
void TestMainWindow::eventsReachTheRunnerThroughTheWindow()
{
    QFETCH(QString, event);
    QFETCH(QStringList, calls);

    raiseEvent(event);
    // Polls, since the commands of a resize may start only after the event loop has turned.
    QTRY_COMPARE(startedCalls(), calls);
}

void TestMainWindow::fontBarRunsUpToLarger()
{
    auto *bar = qobject_cast<QScrollBar *>(m_form->control(QStringLiteral("FontBar")));
    QVERIFY(bar);
    // 230 x 760 twips come to 15 x 51 pixels.
    QCOMPARE(bar->size(), toPixels(QRect(0, 0, 230, 760)).size());
    QCOMPARE(m_form->fontSize(), 9);

    // The up arrow enlarges the font, the down arrow makes it smaller.
    QTest::mouseClick(bar, Qt::LeftButton, {}, subControl(bar, QStyle::SC_ScrollBarSubLine).center());
    // One click up takes 9 to 10, and the two clicks down that follow take it to 8. The list's
    // font has to change along with the stored size.
    QCOMPARE(m_t->app.window().fontSize(), 10);
    QCOMPARE(m_form->list()->font().pointSize(), 10);
    QTest::mouseClick(bar, Qt::LeftButton, {}, subControl(bar, QStyle::SC_ScrollBarAddLine).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, subControl(bar, QStyle::SC_ScrollBarAddLine).center());
    QCOMPARE(m_t->app.window().fontSize(), 8);

    // A thumb shorter than its track stands at the top for 14, at the bottom for 6.
    const QRect groove = subControl(bar, QStyle::SC_ScrollBarGroove);
    QRect thumbs[3];
    // From the largest size to the smallest, so the thumb has to travel from the top of the groove
    // through the middle to the bottom.
    const int sizes[3] = {14, 9, 6};
    for (int i = 0; i < 3; ++i) {
        m_t->app.window().setFontSize(sizes[i]);
        QCOMPARE(m_form->fontSize(), sizes[i]);
        thumbs[i] = subControl(bar, QStyle::SC_ScrollBarSlider);
        QVERIFY(groove.contains(thumbs[i]));
        // High enough to be seen, yet under half the groove, so that its position can be told
        // apart at a glance.
        QVERIFY(thumbs[i].height() >= 4);
        QVERIFY(thumbs[i].height() < groove.height() / 2);
    }
    QCOMPARE(thumbs[0].top(), groove.top());
    QVERIFY(thumbs[0].top() < thumbs[1].top());
    QVERIFY(thumbs[1].top() < thumbs[2].top());
    QCOMPARE(thumbs[2].bottom(), groove.bottom());

    // And the thumb is drawn: it stands out from the track below it.
    m_t->app.window().setFontSize(14);
    const QImage shot = bar->grab().toImage();
    const QRect thumb = thumbs[0];
    // Halfway between the thumb's lower edge and the end of the groove, so it is clear of the
    // thumb.
    const QPoint track(groove.center().x(), (thumbs[0].bottom() + groove.bottom()) / 2 + 2);
    // A grab is in device pixels while the rectangles are in logical ones, so points are
    // multiplied by the ratio before a pixel is read.
    const double ratio = shot.devicePixelRatio();
    QVERIFY(shot.pixelColor(thumb.center() * ratio) != shot.pixelColor(track * ratio));
}

// Places are in twips relative to the parent: Frame1, Combo1 and List1 stand on the window, while
// Command3 stands on a frame.
void TestMainWindow::layoutPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Frame1 normal") << "Frame1" << QRect(2505, 0, 855, 2190);
    QTest::newRow("Paste normal") << "Command3" << QRect(100, 930, 660, 440);
    QTest::newRow("Combo1 normal") << "Combo1" << QRect(2505, 2300, 1245, 360);
    QTest::newRow("FontBar") << "FontBar" << QRect(3490, 450, 230, 760);
    QTest::newRow("List1") << "List1" << QRect(120, 110, 2255, 8400);
}

void TestMainWindow::layoutPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    const QSize before = m_form->size();
    QCOMPARE(m_t->app.window().shrinkMode(), false);
    QCOMPARE(m_form->control(control)->geometry(), toPixels(twips));
    const QAbstractButton *paste = qobject_cast<QAbstractButton *>(m_form->control(QStringLiteral("Command3")));
    QCOMPARE(paste->font().pointSizeF(), 8.0);
    // Laying out the controls must not change the size of the window itself.
    QCOMPARE(m_form->size(), before);
}

// List1 has the same place as in layoutPlaces_data, because the compact layout leaves the list
// alone; Command3 moves up from 930 to 800 twips and shrinks from 440 to 350.
void TestMainWindow::compactLayoutPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Frame1 compact") << "Frame1" << QRect(2505, 0, 855, 1830);
    QTest::newRow("Paste compact") << "Command3" << QRect(100, 800, 660, 350);
    QTest::newRow("Frame2 compact") << "Frame2" << QRect(2505, 5790, 1250, 4110);
    QTest::newRow("sort compact") << "Command9" << QRect(75, 3560, 1090, 200);
    QTest::newRow("Check2 compact") << "Check2" << QRect(3515, 2360, 375, 255);
    QTest::newRow("List1 compact") << "List1" << QRect(120, 110, 2255, 8400);
}

// F9 switches the layout. The button's font drops from 8 to 7 points along with its height, and
// the window keeps its size.
void TestMainWindow::compactLayoutPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    const QSize before = m_form->size();
    QTest::keyClick(m_form->list(), Qt::Key_F9);
    QCOMPARE(m_t->app.window().shrinkMode(), true);
    QCOMPARE(m_form->control(control)->geometry(), toPixels(twips));
    const QAbstractButton *paste = qobject_cast<QAbstractButton *>(m_form->control(QStringLiteral("Command3")));
    QCOMPARE(paste->font().pointSizeF(), 7.0);
    QCOMPARE(m_form->size(), before);
}

// Goes there and back in one window, so that a place or font changed by the compact layout and not
// set again by the normal one would show.
void TestMainWindow::secondF9BringsTheFirstLayoutBack()
{
    const QAbstractButton *paste = qobject_cast<QAbstractButton *>(m_form->control(QStringLiteral("Command3")));
    QTest::keyClick(m_form->list(), Qt::Key_F9);
    QCOMPARE(paste->font().pointSizeF(), 7.0);
    QTest::keyClick(m_form->list(), Qt::Key_F9);
    QCOMPARE(m_t->app.window().shrinkMode(), false);
    QCOMPARE(m_form->control(QStringLiteral("Command3"))->geometry(), toPixels(QRect(100, 930, 660, 440)));
    QCOMPARE(paste->font().pointSizeF(), 8.0);
}

// Compares table and window in both directions: a control in the table must exist on its proper
// parent, and a widget found on the window or its frames must be in the table.
void TestMainWindow::everyControlIsPlaced()
{
    // placeOf() needs the window's width because the right-hand column is measured from the right
    // edge. Here 267 pixels give 4005 twips.
    const int width = toTwips(m_form->frameGeometry().width());
    for (bool compact : {false, true}) {
        // F9 at the end of a pass brings the layout for the next one, so this confirms that the
        // switch has happened. After the second pass the window is back in its normal layout.
        QCOMPARE(m_t->app.window().shrinkMode(), compact);
        for (const ControlTable::ControlRow &row : ControlTable::rows()) {
            const QString name = QString::fromLatin1(row.name);
            QWidget *w = m_form->control(name);
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(w->objectName(), name);
            // On its frame, or on the window.
            QWidget *parent = *row.frame ? m_form->control(QString::fromLatin1(row.frame)) : m_form.get();
            QCOMPARE(w->parentWidget(), parent);
            // Controls that are not placed by the table are still checked for name and parent, but
            // not for position.
            if (ControlTable::placedByTable(row)) {
                QCOMPARE(w->geometry(), toPixels(placeOf(name, width, compact)));
                QVERIFY2(!w->geometry().isEmpty(), qPrintable(name));
            }
        }
        QTest::keyClick(m_form->list(), Qt::Key_F9);
    }
    // No control stands on the window or a frame outside the table.
    QList<QWidget *> placed = m_form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const char *frame : {"Frame1", "Frame2", "Frame3"})
        placed += m_form->control(QString::fromLatin1(frame))->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : std::as_const(placed)) {
        // The screen reader's note takes no room.
        if (qobject_cast<SpokenNote *>(w))
            QVERIFY(w->geometry().isEmpty());
        else if (!w->isWindow())
            QVERIFY2(ControlTable::row(w->objectName()), qPrintable(w->objectName()));
    }
}

// Places worked out by hand from the design and the compact layout for the
// window of init(), 4005 x 9000 twips: the right-hand column starts 1500
// twips from the right edge (2505), the list is 1750 narrower and 600 lower
// than the window, and each of left, top, width and height is rounded to the
// nearest pixel on its own (15 twips a pixel).
void TestMainWindow::controlsStandOnTheirPixels_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    // 120 / 15 is 8 and 110 / 15 is 7.33, so 7. The width is 4005 - 1750 = 2255 twips, which
    // rounds to 150 pixels, and the height is 9000 - 600 = 8400, exactly 560.
    QTest::newRow("normal List1") << false << "List1" << QRect(8, 7, 150, 560);
    QTest::newRow("normal Frame1") << false << "Frame1" << QRect(167, 0, 57, 146);
    QTest::newRow("normal Paste") << false << "Command3" << QRect(7, 62, 44, 29);
    QTest::newRow("normal FontBar") << false << "FontBar" << QRect(233, 30, 15, 51);
    QTest::newRow("normal Frame2") << false << "Frame2" << QRect(167, 443, 83, 324);
    QTest::newRow("normal un-erase") << false << "Command10" << QRect(5, 301, 73, 17);
    QTest::newRow("normal help label") << false << "Label6" << QRect(180, 777, 60, 37);
    QTest::newRow("compact List1") << true << "List1" << QRect(8, 7, 150, 560);
    QTest::newRow("compact Frame1") << true << "Frame1" << QRect(167, 0, 57, 122);
    // From (100, 800, 660, 350) twips: 6.67 rounds up to 7, 53.33 down to 53, 660 is exactly 44,
    // and 23.33 goes down to 23.
    QTest::newRow("compact Paste") << true << "Command3" << QRect(7, 53, 44, 23);
    QTest::newRow("compact FontBar") << true << "FontBar" << QRect(233, 30, 15, 51);
    QTest::newRow("compact Frame2") << true << "Frame2" << QRect(167, 386, 83, 274);
    QTest::newRow("compact un-erase") << true << "Command10" << QRect(5, 254, 73, 13);
    QTest::newRow("compact help label") << true << "Label6" << QRect(180, 669, 60, 37);
}

void TestMainWindow::controlsStandOnTheirPixels()
{
    QFETCH(bool, compact);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    // The places in the table hold for this outer size alone, 4005 / 15 by 9000 / 15 pixels, so a
    // window of another size fails here and not at some control.
    QCOMPARE(m_form->frameGeometry().size(), QSize(267, 600));
    if (compact)
        QTest::keyClick(m_form->list(), Qt::Key_F9);
    QCOMPARE(m_t->app.window().shrinkMode(), compact);
    QWidget *w = m_form->control(control);
    QVERIFY2(w, qPrintable(control));
    QCOMPARE(w->geometry(), place);
}

void TestMainWindow::resizeHoldsTheMinimumSize()
{
    // Sizes are the window's outer size, frame included.
    const QSize margins = m_form->frameGeometry().size() - m_form->size();
    m_form->resize(50, 50);
    // 3000 twips are 200 pixels, and 2650 come to 176.67, so 177. The checks poll because the
    // window may get its size later than asked.
    QTRY_COMPARE(m_form->frameGeometry().size(), QSize(toPixels(3000), toPixels(2650)));

    m_form->resize(QSize(400, 900) - margins);
    QTRY_COMPARE(m_form->frameGeometry().size(), QSize(400, 900));
    QWidget *notebox = m_form->control(QStringLiteral("notebox"));
    // 900 pixels are 13500 twips, so the note box stands at 12720 twips, pixel 848.
    QCOMPARE(notebox->y(), toPixels(13500 - 780));
    QVERIFY(notebox->isVisibleTo(m_form.get()));
    QCOMPARE(m_form->control(QStringLiteral("Frame2"))->x(), toPixels(6000 - 1500));
    // 4250 x 12900 twips, which gives 283 x 860 pixels.
    QCOMPARE(m_form->list()->size(), QSize(toPixels(6000 - 1750), toPixels(13500 - 600)));
    QCOMPARE(m_t->app.window().mainWindowTwips().size(), QSize(6000, 13500));

    m_form->resize(QSize(400, 600) - margins);
    QTRY_COMPARE(m_form->frameGeometry().height(), 600);
    // At 600 pixels of height the note box is hidden; at 900 it was shown. isVisibleTo() tells
    // whether the control itself is hidden, apart from the state of the window.
    QVERIFY(!notebox->isVisibleTo(m_form.get()));

    // However often it is resized, the window keeps the same smallest size.
    QCOMPARE(m_form->minimumSize(), QSize(toPixels(3000), toPixels(2650)) - margins);
}

void TestMainWindow::placeKeepsItsTwipsUntilMoved()
{
    // 7000 and 4000 twips are no whole number of pixels: the window stands on
    // the nearest pixel, and the settings keep the twips they gave.
    const QRect asked(7000, 3000, 4000, 9000);
    m_form->placeWindowTwips(asked);
    // The window stands on pixel 467 with a width of 267, which would turn back into 7005 and 4005
    // twips. The place as given must be kept, or loading and saving the settings would shift the
    // window a little.
    QTRY_COMPARE(m_t->app.window().mainWindowTwips(), asked);

    const QRect px = m_form->frameGeometry();
    m_form->resize(m_form->size() + QSize(2, 0));
    // The width alone has changed, so it alone is worked out again from pixels, 269 x 15 = 4035
    // twips. Left, top and height keep the values they were given.
    QTRY_COMPARE(m_t->app.window().mainWindowTwips(), QRect(7000, 3000, toTwips(px.width() + 2), 9000));
}

// One place is too far right, at about pixel 3333, one too far down, at about 1333, and one too
// tall for the screen, at about 1667 pixels.
void TestMainWindow::placeOutOfReachComesOnScreen_data()
{
    QTest::addColumn<QRect>("asked");
    QTest::newRow("on a monitor no longer there") << QRect(50000, 3000, 4000, 9000);
    QTest::newRow("below the screen") << QRect(1500, 20000, 4000, 6000);
    QTest::newRow("taller than the screen") << QRect(1500, 1500, 4005, 25000);
}

void TestMainWindow::placeOutOfReachComesOnScreen()
{
    QFETCH(QRect, asked);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The row proves something only on a screen that cannot hold the place asked for, so a larger
    // screen fails here first.
    QVERIFY(!area.contains(toPixels(asked)));
    m_form->placeWindowTwips(asked);
    QTRY_VERIFY2(area.contains(m_form->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(m_form->frameGeometry().x()).arg(m_form->frameGeometry().y())
                                .arg(m_form->frameGeometry().width()).arg(m_form->frameGeometry().height())));
    // What the settings will keep is where the window really stands.
    QTRY_COMPARE(toPixels(m_t->app.window().mainWindowTwips()), m_form->frameGeometry());
    QVERIFY(m_t->app.window().mainWindowTwips() != asked);
}

void TestMainWindow::listSelectorDropsDownAFewRows()
{
    auto *combo = qobject_cast<QComboBox *>(m_form->control(QStringLiteral("Combo1")));
    QCOMPARE(combo->count(), 99);
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // A list of some rows with a scroll bar, not 99 rows down the screen.
    const int rows = view->viewport()->height() / view->sizeHintForRow(0);
    QVERIFY2(rows >= 8 && rows <= 20, qPrintable(QString::number(rows)));
    QVERIFY(view->verticalScrollBar()->isVisible());
    // In the selector's own dark grey and white.
    QCOMPARE(view->palette().color(QPalette::Base), QColor(128, 128, 128));
    QCOMPARE(view->palette().color(QPalette::Text), QColor(Qt::white));
    const QImage shot = view->viewport()->grab().toImage();
    // A point three pixels in from the lower right corner, away from the text. The palette says
    // what was asked for; the pixel shows what was drawn.
    QCOMPARE(shot.pixelColor(QPoint(view->viewport()->width() - 3, view->viewport()->height() - 3)
                             * shot.devicePixelRatio()),
             QColor(128, 128, 128));
    // Closes the drop-down while its combo box still exists, before cleanup() destroys the window.
    combo->hidePopup();
}

// The colour is the button's full face colour, which buttonsAreFlat compares exactly.
void TestMainWindow::buttonsAreFlat_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("yellow Top") << "Command1" << QColor(255, 255, 192);
    QTest::newRow("green Paste") << "Command3" << QColor(192, 255, 192);
    QTest::newRow("yellow trim") << "Command23" << QColor(255, 255, 192);
    QTest::newRow("blue indent") << "Command33" << QColor(192, 192, 255);
    QTest::newRow("green un-erase") << "Command10" << QColor(192, 255, 192);
}

void TestMainWindow::buttonsAreFlat()
{
    QFETCH(QString, button);
    QFETCH(QColor, colour);
    QWidget *w = m_form->control(button);
    const QImage shot = w->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    // Takes logical coordinates and reads the matching device pixel, so the checks also hold on a
    // scaled screen.
    const auto at = [&](int x, int y) { return shot.pixelColor(QPoint(x, y) * ratio); };
    // Inside the frame, down the left and right edges, exactly the colour: no gradient.
    for (int y = 2; y < w->height() - 2; ++y) {
        QCOMPARE(at(2, y), colour);
        QCOMPARE(at(w->width() - 3, y), colour);
    }
    // Square corners in the frame's colour, and nothing of the colour outside.
    const QColor frame = at(0, w->height() / 2);
    QVERIFY(frame != colour);
    for (const QPoint &corner : {QPoint(0, 0), QPoint(w->width() - 1, 0), QPoint(0, w->height() - 1),
                                 QPoint(w->width() - 1, w->height() - 1)})
        QCOMPARE(at(corner.x(), corner.y()), frame);
    QWidget *parent = w->parentWidget();
    const QImage around = parent->grab().toImage();
    // One pixel up and left of the button. It lies outside the button's own grab, so the parent is
    // grabbed to see it.
    const QPoint outside = w->geometry().topLeft() - QPoint(1, 1);
    QCOMPARE(around.pixelColor(outside * around.devicePixelRatio()), QColor(192, 192, 192));
}

void TestMainWindow::frameCaptionsSitOnTheTopLine()
{
    for (const char *name : {"Frame3", "Frame2"}) {
        auto *frame = qobject_cast<FrameBox *>(m_form->control(QString::fromLatin1(name)));
        QVERIFY(frame);
        const QRect caption = frame->captionRect();
        QVERIFY(caption.top() >= 0);
        // The line must run through the height of the caption, with the caption reaching above and
        // below it.
        QVERIFY(caption.top() < frame->topLine() && frame->topLine() < caption.bottom());
        // The line runs on either side of the caption.
        const QImage shot = frame->grab().toImage();
        const double ratio = shot.devicePixelRatio();
        const QColor line = shot.pixelColor(QPoint(caption.left() - 2, frame->topLine()) * ratio);
        QCOMPARE(shot.pixelColor(QPoint(caption.right() + 3, frame->topLine()) * ratio), line);
        // Without this, two samples of plain background would also match each other and pass as a
        // line.
        QVERIFY(line != QColor(192, 192, 192));
        // The buttons stand below the line.
        for (QWidget *child : frame->findChildren<QWidget *>())
            QVERIFY(child->y() > frame->topLine());
    }
    // Frame1 has no caption, so there is nothing to make room for and its line lies on the very
    // top edge.
    auto *frame1 = qobject_cast<FrameBox *>(m_form->control(QStringLiteral("Frame1")));
    QVERIFY(frame1->captionRect().isEmpty());
    QCOMPARE(frame1->topLine(), 0);
}

// Spaces are part of the texts: most tool tips start with one, and the Edit caption ends with one.
void TestMainWindow::captionsAndToolTips_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("Top") << "Command1" << "Top" << " scroll to top of list  <home>";
    QTest::newRow("Edit keeps its space") << "Command4" << "Edit " << " edit the list with the text editor";
    QTest::newRow("find") << "Command7" << "find" << " search list for text   <F3>";
    QTest::newRow("move up") << "Command15" << "move up" << " move selected item upward   <alt-Up>";
    QTest::newRow("open/run") << "Command6" << "open / run" << " open a file or URL or execute a command  <F4>";
    QTest::newRow("un-erase") << "Command10" << "un-erase" << " recover the last item erased";
    QTest::newRow("mono box") << "Check1" << "" << "monospaced font";
    QTest::newRow("invert box") << "Check2" << "" << "display the latest item at the top";
    QTest::newRow("font label") << "Label1" << "font" << "";
    QTest::newRow("invert label") << "Label5" << "invert" << "";
    QTest::newRow("help label") << "Label6" << "F12  HELP" << "";
}

void TestMainWindow::captionsAndToolTips()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QWidget *w = m_form->control(control);
    QVERIFY(w);
    // Check boxes are buttons to Qt as well, so they take this branch, with an empty caption. What
    // is not a button has to be a label.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        QCOMPARE(button->text(), caption);
    else
        QCOMPARE(qobject_cast<QLabel *>(w)->text(), caption);
    QCOMPARE(w->toolTip(), toolTip);
}

void TestMainWindow::dragCarriesTheWholeItem()
{
    // A long item is shown cut in its row, but a drag carries all of it.
    const QString longItem = QString(1500, QLatin1Char('w')) + QStringLiteral(" end");
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")), "first\r\n" + longItem.toUtf8());
    ListStore &list = m_t->app.list();
    for (bool invert : {false, true}) {
        list.setInvertOrder(invert);
        list.listProcess(0, ListOp::Load);
        QAbstractItemModel *model = m_form->list()->model();
        // The long item is stored second, so it stands on row 1 of two, or on row 0 when the order
        // is inverted.
        const QModelIndex row = model->index(invert ? 0 : 1, 0);
        // The row's own text must be shorter than the item, otherwise the list would have cut
        // nothing and the drag check would mean little.
        QVERIFY(model->data(row).toString().size() < longItem.size());
        // mimeData() hands over a new object that the caller has to delete.
        std::unique_ptr<QMimeData> data(model->mimeData({row}));
        QVERIFY(data);
        QCOMPARE(data->text(), longItem);
        QVERIFY(model->mimeTypes().contains(QStringLiteral("text/plain")));
    }
}

// The second row's text is added again at the end, and the original stays in place. Data without
// plain text leaves the list as it was.
void TestMainWindow::dropOnTheListAppendsACopy_data()
{
    QTest::addColumn<bool>("plainText");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("plain text") << true << QStringList{"alpha one", "beta two", "gamma three", "beta two"};
    QTest::newRow("no plain text") << false << QStringList{"alpha one", "beta two", "gamma three"};
}

void TestMainWindow::dropOnTheListAppendsACopy()
{
    QFETCH(bool, plainText);
    QFETCH(QStringList, items);
    // What a drag of the second row carries, dropped back on the list.
    QAbstractItemModel *model = m_form->list()->model();
    // Both branches give a raw pointer to a new object, which the unique_ptr takes over; the
    // events below merely point to it.
    std::unique_ptr<QMimeData> data(plainText ? model->mimeData({model->index(1, 0)}) : new QMimeData);
    if (!plainText)
        data->setData(QStringLiteral("application/octet-stream"), "bytes");
    QWidget *target = m_form->list()->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // File and list in memory are both checked, so the copy must have been saved as well as shown.
    QCOMPARE(fileItems(), items);
    QCOMPARE(m_t->app.list().count(), items.size());
}

void TestMainWindow::savedSettingsWindowShowsTheFile()
{
    // Writes the settings file first, so the window has something to show and the expected lines
    // can be read from the same file.
    m_t->app.settings().saveSettings();
    QTest::keyClick(m_form->list(), Qt::Key_F11);
    SavedSettingsWindow *savedSettings = m_form->findChild<SavedSettingsWindow *>();
    QVERIFY(savedSettings);
    QTRY_VERIFY(savedSettings->isVisible());
    // The lines are read when the window becomes active.
    const QStringList expected = m_t->app.settings().savedSettingsLines();
    QTRY_COMPARE(savedSettings->lines()->count(), expected.size());
    QStringList shown;
    for (int i = 0; i < savedSettings->lines()->count(); ++i)
        shown.append(savedSettings->lines()->item(i)->text());
    QCOMPARE(shown, expected);
    // Two empty lists would also compare equal, so one known line is looked for.
    QVERIFY(shown.contains(QStringLiteral(" list=1")));
    // Escape hides this window without destroying it, so the plain pointer can still be asked.
    QTest::keyClick(savedSettings, Qt::Key_Escape);
    QTRY_VERIFY(!savedSettings->isVisible());
}

void TestMainWindow::f6PrintsTheListInAModalWindow()
{
    FakePrinter &printer = m_t->printer;
    QTest::keyClick(m_form->list(), Qt::Key_F6);
    // The dialog is destroyed after printing. The QPointer then turns null, which the test waits
    // for, where a plain pointer would dangle.
    QPointer<PrintListDialog> printList = m_form->findChild<PrintListDialog *>();
    QVERIFY(printList);
    QTRY_VERIFY(printList->isVisible());
    QCOMPARE(printList->windowModality(), Qt::ApplicationModal);
    QTest::mouseClick(printList->printButton(), Qt::LeftButton);
    QTRY_VERIFY(printList.isNull());
    // The first five lines of the printed page are passed over; the items follow, indented by 20
    // spaces.
    QCOMPARE(printer.lastDocumentLines().mid(5),
             (QStringList{QString(20, QLatin1Char(' ')) + QStringLiteral("alpha one"),
                          QString(20, QLatin1Char(' ')) + QStringLiteral("beta two"),
                          QString(20, QLatin1Char(' ')) + QStringLiteral("gamma three")}));
    QCOMPARE(m_t->desk.timed.last().text, QStringLiteral("3 items printed"));
}

void TestMainWindow::f12ShowsHelpTopics()
{
    // Written before F12 is pressed, so the topics are there when the window reads them. Two lines
    // give two topics, each shown with a space in front.
    writeBytes(m_t->app.list().helpPath(), "GLEANBOX HELP\r\nsecond line");
    QTest::keyClick(m_form->list(), Qt::Key_F12);
    HelpWindow *help = m_form->findChild<HelpWindow *>();
    QVERIFY(help);
    QTRY_COMPARE(help->topics()->count(), 2);
    QCOMPARE(help->topics()->item(0)->text(), QStringLiteral(" GLEANBOX HELP"));
    // Help does not block the main window, unlike the print dialog, which is application modal.
    QCOMPARE(help->windowModality(), Qt::NonModal);
}

void TestMainWindow::rightClickShowsAbout()
{
    // The window background, below the list and left of the status line.
    const QPoint background(2, m_form->height() - 2);
    QCOMPARE(m_form->childAt(background), nullptr);
    // The left button at the same point must open nothing, so it is the right button that matters
    // and not the place.
    QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, background);
    QCOMPARE(m_form->findChild<AboutWindow *>(), nullptr);
    QTest::mouseClick(m_form.get(), Qt::RightButton, {}, background);
    QPointer<AboutWindow> about = m_form->findChild<AboutWindow *>();
    QVERIFY(about);
    // Waits until the about window is active. Only then does activating the main window count as a
    // change, and that change is what closes it.
    QTRY_COMPARE(QApplication::activeWindow(), about.data());
    QCOMPARE(about->windowModality(), Qt::NonModal);
    // Activating the main window again closes it.
    m_form->activateWindow();
    QTRY_VERIFY(about.isNull());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
