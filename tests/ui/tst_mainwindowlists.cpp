#include "app.h"
#include "feedback.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "listbox.h"
#include "listselection.h"
#include "liststore.h"
#include "selectorbox.h"
#include "testapp.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The main window moving, finding and switching lists: the selector, F8, the
// name button and the buttons of the "list" frame, on the real window.
class TestMainWindowLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysInTheSelectorNeverSwitch_data();
    void keysInTheSelectorNeverSwitch();
    void theWheelOverTheSelectorDoesNotSwitch();
    void aChoiceInTheSelectorSwitches();
    void theSelectorLeavesTheFocusWithTheList();
    void f8SwitchesBack();
    void f8HeldWhileTheKeyboardRepeats();
    void f8HeldWhileRepeatsComeUnmarked();
    void f8TappedTwiceGoesThereAndBack();
    void theNameButtonRenamesTheEntry();
    void buttonsMoveMergeFindCompare();

private:
    // Looked up by object name at each call, so nothing is kept from a window that cleanup() has
    // destroyed.
    SelectorBox *selector() const { return qobject_cast<SelectorBox *>(m_form->control(QStringLiteral("Combo1"))); }
    // Presses the button in code, with no mouse event and no focus change.
    // QAbstractButton::click() does nothing on a disabled button.
    void click(const QString &button)
    {
        auto *b = qobject_cast<QAbstractButton *>(m_form->control(button));
        QVERIFY(b);
        b->click();
    }

    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    // Built from both the app and the window, so it is declared after them and goes before them.
    std::unique_ptr<PopupWindows> m_popups;
};

void TestMainWindowLists::init()
{
    m_t = std::make_unique<TestApp>();
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")), "alpha\r\nbeta\r\ngamma");
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox2.txt")), "second list");
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    // Needs the finished window as well as the app, which fixes its place in this order.
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
    openList(*m_t, QByteArray());
    m_t->app.list().listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    m_form->placeWindowTwips(QRect(1500, 1500, 6630, 12240));
    m_form->show();
    // Being exposed is enough for most tests, since they send events directly to a widget. The one
    // that checks real keyboard focus activates the window itself.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestMainWindowLists::cleanup()
{
    // The reverse of the order in init(): the popups refer to the window, and both are built on
    // the app.
    m_popups.reset();
    m_form.reset();
    m_t.reset();
}

void TestMainWindowLists::keysInTheSelectorNeverSwitch_data()
{
    QTest::addColumn<int>("key");
    // The list to start from. Up needs 1 to have somewhere to go; "Up on the first entry" starts
    // at 0, where the index cannot move but the focus must still be given back.
    QTest::addColumn<int>("from");
    QTest::newRow("Down") << int(Qt::Key_Down) << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 1;
    QTest::newRow("Up on the first entry") << int(Qt::Key_Up) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 0;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0;
    QTest::newRow("a letter") << int(Qt::Key_L) << 1;
    QTest::newRow("a digit") << int(Qt::Key_5) << 0;
}

void TestMainWindowLists::keysInTheSelectorNeverSwitch()
{
    QFETCH(int, key);
    QFETCH(int, from);
    // Zero needs no step because init() leaves list 0 open. Otherwise activated() stands in for a
    // choice with the mouse.
    if (from != 0) {
        emit selector()->activated(from);
        QCOMPARE(int(m_t->app.lists().listNumber()), from);
    }
    // Taken after the switch above, so it already holds that step, and only a change made by the
    // key could make it differ.
    const auto history = m_t->app.lists().listHistory();
    const int focusReturns = m_t->desk.focusReturns;
    QTest::keyClick(selector(), Qt::Key(key));
    QCOMPARE(int(m_t->app.lists().listNumber()), from);
    QCOMPARE(m_t->app.lists().listHistory(), history);
    // The list number alone would not show an entry that moved and stayed there, so the selector's
    // index is compared too.
    QCOMPARE(selector()->currentIndex(), from);
    // The key's release gives the focus back to the list.
    QVERIFY(m_t->desk.focusReturns > focusReturns);
    // A mouse choice right after still switches.
    emit selector()->activated(4);
    QCOMPARE(int(m_t->app.lists().listNumber()), 4);
}

void TestMainWindowLists::theWheelOverTheSelectorDoesNotSwitch()
{
    const QPoint centre = selector()->rect().center();
    // An angle delta of -120 is one notch of an ordinary wheel turned towards the user, which
    // would move a plain QComboBox on to the next entry.
    QWheelEvent wheel(centre, selector()->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(selector(), &wheel);
    QCOMPARE(selector()->currentIndex(), 0);
    QCOMPARE(int(m_t->app.lists().listNumber()), 0);
}

void TestMainWindowLists::aChoiceInTheSelectorSwitches()
{
    emit selector()->activated(1);
    QCOMPARE(int(m_t->app.lists().listNumber()), 1);
    // The row count drops from three to one, which shows that the view was refilled along with the
    // list number.
    QCOMPARE(m_form->list()->model()->rowCount(), 1);
    QCOMPARE(m_t->app.list().item(0), QStringLiteral("second list"));
    QCOMPARE(selector()->currentIndex(), 1);
    // The first history entry is the list just left, here 0.
    QCOMPARE(m_t->app.lists().listHistory()[0], qint16(0));
}

void TestMainWindowLists::theSelectorLeavesTheFocusWithTheList()
{
    m_form->activateWindow();
    m_form->list()->setFocus();
    // Focus and activation come back through the window system, so these checks poll instead of
    // comparing once.
    QTRY_VERIFY(m_form->list()->hasFocus());
    QTest::mouseClick(selector(), Qt::LeftButton);
    QTRY_VERIFY(selector()->view()->isVisible());
    // In the open popup, Down moves from entry 0 to entry 1 and Return takes it. This counts as a
    // choice and switches, unlike the same key on the closed selector.
    QTest::keyClick(selector()->view(), Qt::Key_Down);
    QTest::keyClick(selector()->view(), Qt::Key_Return);
    QTRY_VERIFY(!selector()->view()->isVisible());
    QCOMPARE(int(m_t->app.lists().listNumber()), 1);
    QTRY_VERIFY(m_form->list()->hasFocus());
    QVERIFY(!selector()->hasFocus());
}

void TestMainWindowLists::f8SwitchesBack()
{
    emit selector()->activated(1);
    m_form->list()->setFocus();
    QTest::keyPress(m_form->list(), Qt::Key_F8);
    // Press and release are both needed, since the switch comes with the release.
    QTest::keyRelease(m_form->list(), Qt::Key_F8);
    QCOMPARE(int(m_t->app.lists().listNumber()), 0);
    QCOMPARE(selector()->currentIndex(), 0);
    QCOMPARE(m_t->app.list().item(0), QStringLiteral("alpha"));
    // List 1 is now the one just left, so another F8 would lead back to it.
    QCOMPARE(m_t->app.lists().listHistory()[0], qint16(1));
}

void TestMainWindowLists::f8HeldWhileTheKeyboardRepeats()
{
    // X repeats a held key as release and press pairs marked as repeats; the
    // hold is timed from the first press to the real release, and the
    // program switches once.
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox4.txt")), "fourth list");
    // The history is set by hand so that each depth has its own answer: list 1 is one step back,
    // list 2 two and list 3 three.
    m_t->app.lists().setListHistory({1, 2, 3});
    ListBox *list = m_form->list();
    // Events are built by hand because the auto-repeat flag has to be chosen for each one.
    const auto send = [list](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_F8, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(list, &event);
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 8; ++i) {
        m_t->clock.advance(0.125);
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
        QCOMPARE(int(m_t->app.lists().listNumber()), 0);
    }
    send(QEvent::KeyRelease, false);
    QCOMPARE(int(m_t->app.lists().listNumber()), 3);
    // Going from 0 to 3 puts 0 in front, moves 1 and 2 along and drops 3 from the end: {1, 2, 3}
    // becomes {0, 1, 2}.
    QCOMPARE(m_t->app.lists().listHistory(), (std::array<qint16, 3>{0, 1, 2}));
    QCOMPARE(m_t->app.list().item(0), QStringLiteral("fourth list"));
    QCOMPARE(selector()->currentIndex(), 3);
}

namespace {

// A key event of F8 with the desktop's time, as X delivers it.
void sendF8(QWidget *to, QEvent::Type type, quint64 timestamp, bool autoRepeat = false)
{
    QKeyEvent event(type, Qt::Key_F8, Qt::NoModifier, QString(), autoRepeat);
    // The constructor takes no time, so it is set separately. The tests that use this depend on it
    // to set a repeat pair apart from a real release.
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(to, &event);
}

} // namespace

void TestMainWindowLists::f8HeldWhileRepeatsComeUnmarked()
{
    // On a busy machine the repeat pairs of a held key may come unmarked:
    // a release and a press with the same time. None of them switches; the
    // real release does, once, a moment later.
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox4.txt")), "fourth list");
    m_t->app.lists().setListHistory({1, 2, 3});
    ListBox *list = m_form->list();
    quint64 now = 5000;
    sendF8(list, QEvent::KeyPress, now);
    for (int i = 0; i < 8; ++i) {
        m_t->clock.advance(0.125);
        // The clock counts seconds and the timestamp milliseconds. Both must advance by the same
        // eighth of a second, or the hold and the events would disagree.
        now += 125;
        sendF8(list, QEvent::KeyRelease, now);
        sendF8(list, QEvent::KeyPress, now);
        QCOMPARE(int(m_t->app.lists().listNumber()), 0);
    }
    // Held a second: three lists back.
    sendF8(list, QEvent::KeyRelease, now + 10);
    // After eight rounds the time is 6000, so the real release comes at 6010 with no press of the
    // same time behind it. That is known only after a short wait, hence the polling.
    QTRY_COMPARE(int(m_t->app.lists().listNumber()), 3);
    QCOMPARE(m_t->app.lists().listHistory(), (std::array<qint16, 3>{0, 1, 2}));
    QCOMPARE(m_t->app.list().item(0), QStringLiteral("fourth list"));
    QCOMPARE(selector()->currentIndex(), 3);
}

void TestMainWindowLists::f8TappedTwiceGoesThereAndBack()
{
    // Two quick taps with the desktop's times: each release is real and
    // switches, the first before the second press is acted on.
    emit selector()->activated(1);
    m_form->list()->setFocus();
    ListBox *list = m_form->list();
    sendF8(list, QEvent::KeyPress, 1000);
    sendF8(list, QEvent::KeyRelease, 1050);
    sendF8(list, QEvent::KeyPress, 1150);
    // The press at 1150 has another time than the release at 1050, so the two are no repeat pair
    // and the first tap has already gone from list 1 to list 0.
    QCOMPARE(int(m_t->app.lists().listNumber()), 0);
    sendF8(list, QEvent::KeyRelease, 1200);
    // No press follows the last release, so its switch comes after a wait and is polled for.
    QTRY_COMPARE(int(m_t->app.lists().listNumber()), 1);
    QCOMPARE(m_t->app.lists().listHistory()[0], qint16(0));
}

void TestMainWindowLists::theNameButtonRenamesTheEntry()
{
    m_t->desk.inputAnswers = {QStringLiteral("  shopping  ")};
    click(QStringLiteral("Command19"));
    QCOMPARE(selector()->itemText(0), QStringLiteral("shopping"));
    QCOMPARE(selector()->currentIndex(), 0);
    // Entry 0 is stored under list01, since the settings count from one.
    QVERIFY(readBytes(m_t->app.folders().settingsPath()).contains("list01=shopping\r\n"));
}

void TestMainWindowLists::buttonsMoveMergeFindCompare()
{
    ListBox *list = m_form->list();
    // Selects "gamma", the last row. Each later step starts from the rows and the selection the
    // step before left, so their order cannot be changed freely.
    m_t->app.list().recordSelection(2);
    click(QStringLiteral("Command15")); // move up
    QCOMPARE(readBytes(m_t->app.list().listPath()), QByteArray("alpha\r\ngamma\r\nbeta"));
    // The selection follows the moved item, from row 2 to row 1.
    QCOMPARE(list->currentRow(), 1);
    click(QStringLiteral("Command16")); // move down
    QCOMPARE(readBytes(m_t->app.list().listPath()), QByteArray("alpha\r\nbeta\r\ngamma"));
    QCOMPARE(list->currentRow(), 2);
    click(QStringLiteral("Command17")); // merge prior
    // The selected "gamma" comes first, then three spaces, then the row above it. The joined row
    // takes the upper place, so the selection moves to row 1.
    QCOMPARE(readBytes(m_t->app.list().listPath()), QByteArray("alpha\r\ngamma   beta"));
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(m_t->app.feedback().status(), QStringLiteral("list updated"));
    m_t->desk.inputAnswers = {QStringLiteral("ALP")};
    click(QStringLiteral("Command7")); // find
    // "ALP" finds "alpha", so the search takes part of a word and ignores case.
    QCOMPARE(list->currentRow(), 0);
    click(QStringLiteral("Command11")); // compare
    // With row 0 selected, the item is compared with the one after it, and the message counts both
    // from one.
    QCOMPARE(m_t->desk.timed.last().text, QStringLiteral("item 1  does not match item 2"));
    click(QStringLiteral("Command18")); // merge next
    // Merging with the next row keeps the selected text in front, so "alpha" leads and one row is
    // left, at index 0.
    QCOMPARE(readBytes(m_t->app.list().listPath()), QByteArray("alpha   gamma   beta"));
    QCOMPARE(list->currentRow(), 0);
}

QTEST_MAIN(TestMainWindowLists)
#include "tst_mainwindowlists.moc"
