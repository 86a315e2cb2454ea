#include "app.h"
#include "feedback.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "optionpickerpopup.h"
#include "listbox.h"
#include "liststore.h"
#include "optionpicker.h"
#include "pendingop.h"
#include "testapp.h"
#include "windowlayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <memory>

// The text tools in the real main window: their keys, their buttons and the
// option picker window.
class TestTextToolsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void transformKeys_data();
    void transformKeys();
    void digitKeysOnRelease_data();
    void digitKeysOnRelease();
    void f7GathersAll();
    void wrapThroughThePickerWindow();
    void escapeOnThePickerClosesIt();
    void activatingTheMainWindowClosesThePicker();
    void onePickerAtATime();
    void gatherWithAClickOnTheLastRow();
    void mousePressOnTheWindowCancelsTheGather();
    void sortButton();

private:
    QByteArray listFile() const { return readBytes(m_t->app.list().listPath()); }
    void clickButton(const char *name);
    OptionPickerPopup *picker() const;

    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<PopupWindows> m_popups;
};

void TestTextToolsWindow::init()
{
    m_t = std::make_unique<TestApp>();
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")), "alpha one\r\nbeta two\r\ngamma three");
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
    openList(*m_t, QByteArray());
    m_t->app.list().listProcess(1, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    m_form->placeWindowTwips(QRect(1500, 1500, 6630, 12240));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    m_form->list()->setFocus();
}

void TestTextToolsWindow::cleanup()
{
    m_popups.reset();
    m_form.reset();
    m_t.reset();
}

void TestTextToolsWindow::clickButton(const char *name)
{
    auto *button = qobject_cast<QAbstractButton *>(m_form->control(QString::fromLatin1(name)));
    QVERIFY(button);
    button->click();
}

OptionPickerPopup *TestTextToolsWindow::picker() const
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<OptionPickerPopup *>(w); form && form->isVisible())
            return form;
    }
    return nullptr;
}

void TestTextToolsWindow::transformKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("clipAfter");
    QTest::newRow("U on the selected item") << int(Qt::Key_U) << "beta two"
                                            << QByteArray("alpha one\r\nBETA TWO\r\ngamma three") << "BETA TWO";
    QTest::newRow("M on the selected item") << int(Qt::Key_M) << "beta two"
                                            << QByteArray("alpha one\r\nBeta Two\r\ngamma three") << "Beta Two";
    QTest::newRow("L on another text") << int(Qt::Key_L) << "OTHER"
                                       << QByteArray("alpha one\r\nbeta two\r\ngamma three") << "other";
}

void TestTextToolsWindow::transformKeys()
{
    QFETCH(int, key);
    QFETCH(QString, clip);
    QFETCH(QByteArray, file);
    QFETCH(QString, clipAfter);
    m_t->clipboard.put(clip);
    QTest::keyClick(m_form->list(), Qt::Key(key));
    QCOMPARE(listFile(), file);
    QCOMPARE(m_t->clipboard.held(), clipAfter);
    QCOMPARE(m_form->list()->currentRow(), 1);
}

void TestTextToolsWindow::digitKeysOnRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("clip");
    QTest::newRow("2 of the main keyboard") << int(Qt::Key_2) << false << "two";
    QTest::newRow("keypad 1") << int(Qt::Key_1) << true << "beta two";
    QTest::newRow("9 past the last word") << int(Qt::Key_9) << false << "";
}

void TestTextToolsWindow::digitKeysOnRelease()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, clip);
    m_t->clipboard.put(QStringLiteral("before"));
    const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyPress(m_form->list(), Qt::Key(key), modifiers);
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("before"));
    QTest::keyRelease(m_form->list(), Qt::Key(key), modifiers);
    QCOMPARE(m_t->clipboard.held(), clip);
}

void TestTextToolsWindow::f7GathersAll()
{
    QTest::keyClick(m_form->list(), Qt::Key_F7);
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("alpha one\r\nbeta two\r\ngamma three"));
    QCOMPARE(m_t->desk.timed.last().text, QStringLiteral("3 items gathered"));
}

void TestTextToolsWindow::wrapThroughThePickerWindow()
{
    m_t->clipboard.put(QStringLiteral("beta two"));
    clickButton("Command21");
    QTRY_VERIFY(picker());
    OptionPickerPopup *form = picker();
    QCOMPARE(form->geometry(), WindowLayout::toPixels(m_t->app.picker().geometryTwips()));
    QCOMPARE(form->optionList()->currentRow(), 8);
    QCOMPARE(form->optionList()->toolTip(), QStringLiteral(" Select wrap character  (Enter or double-click) "));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(form->optionList(), Qt::Key_Up);
    QTest::keyClick(form->optionList(), Qt::Key_Return);
    QCOMPARE(listFile(), QByteArray("alpha one\r\n(beta two)\r\ngamma three"));
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("(beta two)"));
    QCOMPARE(m_t->app.feedback().status(), QStringLiteral("list updated"));
    QTRY_VERIFY(!picker());
    QVERIFY(m_t->app.pending().name().isEmpty());
}

void TestTextToolsWindow::escapeOnThePickerClosesIt()
{
    m_t->clipboard.put(QStringLiteral("abc"));
    clickButton("Command21");
    QTRY_VERIFY(picker());
    QTest::keyClick(picker()->optionList(), Qt::Key_Escape);
    QTRY_VERIFY(!picker());
    QVERIFY(m_t->app.pending().name().isEmpty());
    QVERIFY(!m_t->app.picker().isOpen());
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("abc"));
}

void TestTextToolsWindow::activatingTheMainWindowClosesThePicker()
{
    m_t->clipboard.put(QStringLiteral("a|b"));
    clickButton("Command31");
    QTRY_VERIFY(picker());
    QTRY_VERIFY(picker()->isActiveWindow());
    QCOMPARE(m_t->app.pending().name(), QStringLiteral("splitPaste"));
    m_form->activateWindow();
    QTRY_VERIFY(!picker());
    QVERIFY(m_t->app.pending().name().isEmpty());
    QCOMPARE(listFile(), QByteArray("alpha one\r\nbeta two\r\ngamma three"));
}

void TestTextToolsWindow::onePickerAtATime()
{
    m_t->clipboard.put(QStringLiteral("x y"));
    clickButton("Command21");
    QTRY_VERIFY(picker());
    QPointer<OptionPickerPopup> first = picker();
    // The split paste button opens its own picker in place of the first.
    clickButton("Command31");
    QTRY_VERIFY(!first);
    QTRY_VERIFY(picker());
    QCOMPARE(m_t->app.pending().name(), QStringLiteral("splitPaste"));
    QCOMPARE(picker()->optionList()->item(0)->text(), QStringLiteral("SP"));
    picker()->optionList()->setCurrentRow(0);
    QTest::keyClick(picker()->optionList(), Qt::Key_Return);
    QCOMPARE(listFile(), QByteArray("alpha one\r\nbeta two\r\ngamma three\r\nx\r\ny"));
    QCOMPARE(m_t->app.list().currentItem(), qint16(3));
}

void TestTextToolsWindow::gatherWithAClickOnTheLastRow()
{
    m_form->list()->setCurrentIndex(m_form->list()->model()->index(0, 0));
    m_t->app.list().recordSelection(0);
    clickButton("Command8");
    QCOMPARE(m_t->app.pending().name(), QStringLiteral("gather"));
    m_t->clock.advance(2);
    QListView *list = m_form->list();
    const QRect row2 = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2.center());
    QTRY_VERIFY(picker());
    QCOMPARE(m_t->app.gatherSplit().gatherLast(), qint16(2));
    QTest::keyClick(picker()->optionList(), Qt::Key_Enter);
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("alpha one\r\nbeta two\r\ngamma three"));
}

void TestTextToolsWindow::mousePressOnTheWindowCancelsTheGather()
{
    clickButton("Command8");
    QCOMPARE(m_t->app.pending().name(), QStringLiteral("gather"));
    // A press on the background, between the list and the column of buttons.
    QTest::mouseClick(m_form.get(), Qt::LeftButton, {}, QPoint(m_form->width() - 2, m_form->height() - 2));
    QVERIFY(m_t->app.pending().name().isEmpty());
    m_t->clock.advance(1);
    QListView *list = m_form->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QVERIFY(!picker());
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("alpha one"));
}

void TestTextToolsWindow::sortButton()
{
    writeBytes(m_t->app.list().listPath(), "zeta\r\nbeta two\r\nalpha");
    m_t->app.list().listProcess(1, ListOp::Load);
    clickButton("Command9");
    QCOMPARE(m_t->desk.messages.first().title, QStringLiteral("Warning"));
    QCOMPARE(listFile(), QByteArray("alpha\r\nbeta two\r\nzeta"));
    QCOMPARE(m_form->list()->currentRow(), 1);
    QCOMPARE(m_t->app.list().item(m_t->app.list().currentItem()), QStringLiteral("beta two"));
}

QTEST_MAIN(TestTextToolsWindow)
#include "tst_texttoolswindow.moc"
