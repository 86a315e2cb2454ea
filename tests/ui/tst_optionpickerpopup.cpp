/*
 * Drives the option picker window by itself, without the program's logic behind it. A test fills a
 * picker with rows, sends it keys, clicks or a change of active window, and reads the outcome from
 * its widgets and from its two signals, accepted with a row index and dismissed without one.
 * Pickers come from shownPicker() or are built in the test, and the test deletes its picker at the
 * end. The signal spies are attached before the input is sent, so they count what that input
 * causes.
 */
#include "optionpickerpopup.h"
#include "windowlayout.h"

#include <QAccessible>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using WindowLayout::toPixels;

class TestOptionPickerPopup : public QObject
{
    Q_OBJECT

private slots:
    void placeSizeAndLook();
    void everyRowShowsWhole_data();
    void everyRowShowsWhole();
    void enterAcceptsTheSelectedRow();
    void arrowsMoveTheSelection();
    void doubleClickAccepts();
    void escapeDismisses();
    void anotherWindowActiveDismisses();
    void eachEndIsReportedOnce();
    void screenReaderNames();
};

namespace {

// Nine entries, so the indices run from 0 to 8 and the default selection of shownPicker() is the
// last row.
const QStringList rows{"", "' '", "\" \"", "( )", "{ }", "[ ]", "< >", "", ""};
// These are layout units, not pixels: placeSizeAndLook() passes them through toPixels() before it
// compares them with the widget's geometry.
const QRect place(2000, 3000, 555, 1755);

// The caller owns the returned picker and must delete it. Activation is only requested here, not
// awaited, so a test that depends on the picker being the active window has to wait for that
// itself, as anotherWindowActiveDismisses() does.
OptionPickerPopup *shownPicker(int selectedRow = 8)
{
    auto *form = new OptionPickerPopup;
    form->fill(rows, selectedRow, QStringLiteral(" Select wrap character  (Enter or double-click) "), place);
    form->show();
    form->activateWindow();
    form->optionList()->setFocus();
    return form;
}

} // namespace

void TestOptionPickerPopup::placeSizeAndLook()
{
    QPointer<OptionPickerPopup> form = shownPicker();
    QCOMPARE(form->geometry(), toPixels(place));
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form->windowType(), Qt::Tool);
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    QListWidget *list = form->optionList();
    QCOMPARE(list->objectName(), QStringLiteral("option_list"));
    // In layout units the list leaves 40 at the left and top and 55 at the right and bottom of the
    // 555 by 1755 window: 555 - 40 - 460 = 55 and 1755 - 40 - 1660 = 55.
    QCOMPARE(list->geometry(), toPixels(QRect(40, 40, 460, 1660)));
    QCOMPARE(list->font().family(), QStringLiteral("Lucida Console"));
    QCOMPARE(list->font().pointSize(), 9);
    QVERIFY(list->font().bold());
    QCOMPARE(list->palette().color(QPalette::Text), QColor(Qt::blue));
    QCOMPARE(list->count(), 9);
    QCOMPARE(list->item(3)->text(), QStringLiteral("( )"));
    QCOMPARE(list->currentRow(), 8);
    QCOMPARE(list->toolTip(), QStringLiteral(" Select wrap character  (Enter or double-click) "));
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    delete form;
}

void TestOptionPickerPopup::screenReaderNames()
{
    // The window is named by the instructions; the blank rows are said as such.
    QPointer<OptionPickerPopup> form = shownPicker();
    // Qt's accessibility cache owns this interface, so the test must not delete it.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.data());
    // The spoken name has lost the space at either end of the instructions, while the tool tip
    // checked in placeSizeAndLook() keeps both.
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Select wrap character  (Enter or double-click)"));
    QListWidget *list = form->optionList();
    QCOMPARE(list->accessibleDescription(), QStringLiteral("Select wrap character  (Enter or double-click)"));
    QAccessibleInterface *choices = QAccessible::queryAccessibleInterface(list);
    QStringList names;
    for (int i = 0; i < choices->childCount(); ++i) {
        QAccessibleInterface *child = choices->child(i);
        // Either role counts as a row. Children with another role are passed over, so that the
        // collected names line up with the rows one to one.
        if (child && (child->role() == QAccessible::ListItem || child->role() == QAccessible::Cell))
            names.append(child->text(QAccessible::Name));
    }
    QCOMPARE(names, (QStringList{"blank", "' '", "\" \"", "( )", "{ }", "[ ]", "< >", "blank", "blank"}));
    delete form;
}

void TestOptionPickerPopup::everyRowShowsWhole_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("wrap pairs") << rows;
    // This set has nine entries too, so row 8, which everyRowShowsWhole() preselects, exists in
    // both sets.
    QTest::newRow("separators") << QStringList{"SP", "tab", " ~ ", " | ", " , ", " . ", " / ", " \\ ", "CR"};
}

// The picker is small: its nine rows must all stand in it, each text whole,
// with no scroll bar taking their room, whichever row is preselected.
void TestOptionPickerPopup::everyRowShowsWhole()
{
    QFETCH(QStringList, choices);
    auto *form = new OptionPickerPopup;
    form->fill(choices, 8, QString(), place);
    form->show();
    QListWidget *list = form->optionList();
    // Scroll bars and row positions are settled only once the window is really laid out and on
    // screen, so nothing is measured before this wait.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(!list->verticalScrollBar()->isVisible());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // visualItemRect() answers in viewport coordinates, so the viewport's own rectangle is the
    // right frame for the containment check below.
    const QRect view = list->viewport()->rect();
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->count(); ++row) {
        const QRect cell = list->visualItemRect(list->item(row));
        const QByteArray where = QByteArray("row ") + QByteArray::number(row);
        QVERIFY2(view.contains(cell), where.constData());
        QVERIFY2(metrics.horizontalAdvance(choices.at(row)) <= cell.width(), where.constData());
    }
    delete form;
}

void TestOptionPickerPopup::enterAcceptsTheSelectedRow()
{
    OptionPickerPopup *form = shownPicker(3);
    QSignalSpy accepted(form, &OptionPickerPopup::accepted);
    QSignalSpy dismissed(form, &OptionPickerPopup::dismissed);
    QTest::keyClick(form->optionList(), Qt::Key_Return);
    QCOMPARE(accepted.size(), 1);
    // The first argument of the first emission is the row index.
    QCOMPARE(accepted.first().first().toInt(), 3);
    QCOMPARE(dismissed.size(), 0);
    delete form;
}

// Starts on row 8, so two presses of Up lead to row 6. Moving must accept nothing by itself. The
// keypad's Enter is a separate key in Qt, Key_Enter instead of Key_Return, and has to accept as
// well.
void TestOptionPickerPopup::arrowsMoveTheSelection()
{
    OptionPickerPopup *form = shownPicker();
    QSignalSpy accepted(form, &OptionPickerPopup::accepted);
    QTest::keyClick(form->optionList(), Qt::Key_Up);
    QTest::keyClick(form->optionList(), Qt::Key_Up);
    QCOMPARE(accepted.size(), 0);
    QTest::keyClick(form->optionList(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted.first().first().toInt(), 6);
    delete form;
}

void TestOptionPickerPopup::doubleClickAccepts()
{
    OptionPickerPopup *form = shownPicker();
    QSignalSpy accepted(form, &OptionPickerPopup::accepted);
    QListWidget *list = form->optionList();
    const QPoint row5 = list->visualItemRect(list->item(5)).center();
    // A user's double click begins with a plain click. Sending one first means that the count of 1
    // below also shows that a single click does not accept.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row5);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row5);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted.first().first().toInt(), 5);
    delete form;
}

void TestOptionPickerPopup::escapeDismisses()
{
    OptionPickerPopup *form = shownPicker();
    QSignalSpy accepted(form, &OptionPickerPopup::accepted);
    QSignalSpy dismissed(form, &OptionPickerPopup::dismissed);
    QTest::keyClick(form->optionList(), Qt::Key_Escape);
    QCOMPARE(dismissed.size(), 1);
    QCOMPARE(accepted.size(), 0);
    delete form;
}

void TestOptionPickerPopup::anotherWindowActiveDismisses()
{
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    OptionPickerPopup *form = shownPicker();
    QSignalSpy dismissed(form, &OptionPickerPopup::dismissed);
    // The picker must have been active before it can lose the activation; without this wait the
    // other window could take over too early and no dismissal would follow.
    QTRY_VERIFY(form->isActiveWindow());
    other.activateWindow();
    QTRY_COMPARE(dismissed.size(), 1);
    delete form;
}

// After the first Return the picker has reported its end. Hiding it and sending two more keys
// straight to its list must add nothing, so the counts stay at one acceptance and no dismissal.
void TestOptionPickerPopup::eachEndIsReportedOnce()
{
    OptionPickerPopup *form = shownPicker(2);
    QSignalSpy accepted(form, &OptionPickerPopup::accepted);
    QSignalSpy dismissed(form, &OptionPickerPopup::dismissed);
    QTest::keyClick(form->optionList(), Qt::Key_Return);
    // The acceptance hides the picker, which then loses the activation.
    form->hide();
    QTest::keyClick(form->optionList(), Qt::Key_Escape);
    QTest::keyClick(form->optionList(), Qt::Key_Return);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(dismissed.size(), 0);
    delete form;
}

QTEST_MAIN(TestOptionPickerPopup)
#include "tst_optionpickerpopup.moc"
