#include "app.h"
#include "feedback.h"
#include "findallwindow.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "listselection.h"
#include "liststore.h"
#include "spokennote.h"
#include "testapp.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The find window over every list on the real windows: Ctrl+F on the list
// opens it, typing filters, the keys move and pick, Esc closes.
class TestFindAllWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typingFindsInEveryList();
    void enterPutsTheItemOnTheClipboard();
    void ctrlEnterShowsTheItemInItsList();
    void escClosesAndKeepsTheText();

private:
    QWidget *list() const { return m_form->control(QStringLiteral("List1")); }
    FindAllWindow *window() const { return m_popups->findAllWindow(); }
    // Ctrl+F on the list, then `text` typed into the box; waits for the rows.
    void find(const QString &text)
    {
        QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->box()->clear();
        QTest::keyClicks(window()->box(), text);
        QTRY_VERIFY(window()->countLine()->text().contains(QStringLiteral("item")));
        m_t->app.findAll().worker().waitIdle();
        QCoreApplication::processEvents();
    }
    QString row(int r) const
    {
        return window()->results()->model()->index(r, 0).data(Qt::AccessibleTextRole).toString();
    }

    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<PopupWindows> m_popups;
    QByteArray m_list3;
};

void TestFindAllWindow::init()
{
    m_t = std::make_unique<TestApp>();
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")), "alpha\r\nmilk and eggs\r\ngamma");
    m_list3 = "bread\r\nEggs, no milk\r\ntea\r\nmore MILK";
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox3.txt")), m_list3);
    m_t->app.lists().setListName(2, QStringLiteral("shopping"));
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
    openList(*m_t, QByteArray());
    m_t->app.list().listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    list()->setFocus();
}

void TestFindAllWindow::cleanup()
{
    m_popups.reset();
    m_form.reset();
    m_t.reset();
}

void TestFindAllWindow::typingFindsInEveryList()
{
    find(QStringLiteral("milk eggs"));
    // The shown list first, then the others, the newest items first.
    QCOMPARE(window()->results()->model()->rowCount(), 2);
    QCOMPARE(row(0), QStringLiteral("list 1, item 2: milk and eggs"));
    QCOMPARE(row(1), QStringLiteral("list 3 shopping, item 2: Eggs, no milk"));
    QCOMPARE(window()->countLine()->text(), QStringLiteral("2 items in 2 lists"));
    QCOMPARE(window()->spoken()->said(), QStringLiteral("2 items in 2 lists"));
    QTest::keyClicks(window()->box(), QStringLiteral(" \"no"));
    QTRY_COMPARE(window()->countLine()->text(), QStringLiteral("1 item in 1 list"));
    QCOMPARE(window()->spoken()->said(), QStringLiteral("1 item in 1 list"));
    QVERIFY(window()->box()->accessibleName().contains(QStringLiteral("Find in all lists")));
    QCOMPARE(window()->results()->accessibleName(), QStringLiteral("items found"));
}

void TestFindAllWindow::enterPutsTheItemOnTheClipboard()
{
    find(QStringLiteral("milk"));
    QCOMPARE(window()->results()->model()->rowCount(), 3);
    QCOMPARE(window()->results()->currentIndex().row(), 0);
    QTest::keyClick(window()->box(), Qt::Key_Down);
    QTest::keyClick(window()->box(), Qt::Key_Down);
    QTest::keyClick(window()->box(), Qt::Key_Up);
    QCOMPARE(window()->results()->currentIndex().row(), 1);
    QCOMPARE(QApplication::focusWidget(), window()->box());
    QTest::keyClick(window()->box(), Qt::Key_Return);
    // Row 1 is list 3's newest match; the title follows, nothing is written
    // and the main window stays on its list.
    QCOMPARE(m_t->clipboard.text(), QStringLiteral("more MILK"));
    QCOMPARE(m_t->app.feedback().title(), QStringLiteral("   more MILK"));
    QCOMPARE(readBytes(m_t->progFile(QStringLiteral("Gleanbox3.txt"))), m_list3);
    QCOMPARE(int(m_t->app.lists().listNumber()), 0);
    QVERIFY(window()->isVisible());
}

void TestFindAllWindow::ctrlEnterShowsTheItemInItsList()
{
    find(QStringLiteral("milk"));
    QTest::keyClick(window()->box(), Qt::Key_PageDown);
    QCOMPARE(window()->results()->currentIndex().row(), 2);
    QTest::keyClick(window()->box(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(m_t->clipboard.text(), QStringLiteral("Eggs, no milk"));
    QCOMPARE(m_t->app.feedback().title(), QStringLiteral("   Eggs, no milk"));
    // Switched as the selector switches: list 1 went into the history.
    QCOMPARE(int(m_t->app.lists().listNumber()), 2);
    QCOMPARE(m_t->app.lists().listHistory()[0], qint16(0));
    QCOMPARE(int(m_t->app.list().currentItem()), 1);
    QCOMPARE(m_t->app.list().item(m_t->app.list().currentItem()), QStringLiteral("Eggs, no milk"));
    QVERIFY(!window()->isVisible());
}

void TestFindAllWindow::escClosesAndKeepsTheText()
{
    find(QStringLiteral("gamma"));
    const QPoint place = window()->pos();
    QTest::keyClick(window()->box(), Qt::Key_Escape);
    QVERIFY(!window()->isVisible());
    // The lists read are let go with the window.
    QCOMPARE(m_t->app.findAll().rowCount(), 0);
    QCOMPARE(m_t->app.findAll().worker().heldBytes(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), list());
    QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->box()->text(), QStringLiteral("gamma"));
    QCOMPARE(window()->pos(), place);
    QTRY_COMPARE(window()->results()->model()->rowCount(), 1);
    QCOMPARE(row(0), QStringLiteral("list 1, item 3: gamma"));
}

QTEST_MAIN(TestFindAllWindow)
#include "tst_findallwindow.moc"
