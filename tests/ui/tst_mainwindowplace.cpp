#include "app.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "liststore.h"
#include "popupwindows.h"
#include "testapp.h"
#include "windowlayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

using WindowLayout::toPixels;

// Where the main window stands at start-up on a small screen and on a big
// one at 2x. The test runs once on each screen; each row names the screen
// it is for (device pixels and scale) and is skipped on the other.
class TestMainWindowPlace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theWindowStandsWholeOnTheScreen_data();
    void theWindowStandsWholeOnTheScreen();

private:
    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<PopupWindows> m_popups;
};

void TestMainWindowPlace::init()
{
    m_t = std::make_unique<TestApp>();
    openList(*m_t, "alpha\r\nbeta");
    m_t->app.list().listProcess(0, ListOp::Load);
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
}

void TestMainWindowPlace::cleanup()
{
    m_popups.reset();
    m_form.reset();
    m_t.reset();
}

void TestMainWindowPlace::theWindowStandsWholeOnTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QRect>("place");

    const QSize big(1600, 1200);
    const QSize small(1024, 768);
    // Each run of this test has one of the two screens: its rows are the
    // ones of that screen (on another screen, all rows, which then skip).
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QSize here = primary->size() * primary->devicePixelRatio();
    const double scaleHere = primary->devicePixelRatio();
    const bool known = (here == big && scaleHere == 2.0) || (here == small && scaleHere == 1.0);
    const auto row = [&](const char *name, QSize screen, double scale, QRect asked, QRect place) {
        if (!known || (screen == here && scale == scaleHere))
            QTest::newRow(name) << screen << scale << asked << place;
    };
    const QRect defaults(7000, 3000, 4000, 9000);
    // At 2x the 1600 x 1200 screen is 12000 x 9000 twips, at 1x 1024 x 768 is 15360 x 11520.
    row("2x: the defaults move up, their size kept", big, 2.0, defaults, QRect(7000, 0, 4000, 9000));
    row("2x: a place inside stands", big, 2.0, QRect(1500, 1500, 4005, 6000), QRect(1500, 1500, 4005, 6000));
    row("2x: too tall, fitted", big, 2.0, QRect(1500, 1500, 4005, 25000), QRect(1500, 0, 4005, 9000));
    row("1x: the defaults move up, their size kept", small, 1.0, defaults, QRect(7000, 2520, 4000, 9000));
    row("1x: a place inside stands", small, 1.0, QRect(1000, 1000, 4005, 9000), QRect(1000, 1000, 4005, 9000));
    row("1x: off the right edge, moved in", small, 1.0, QRect(14010, 1500, 4005, 6000),
        QRect(11355, 1500, 4005, 6000));
}

void TestMainWindowPlace::theWindowStandsWholeOnTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(QRect, asked);
    QFETCH(QRect, place);

    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary->size() * primary->devicePixelRatio() != screen || primary->devicePixelRatio() != scale)
        QSKIP("a row for the other screen");

    // As start-up does: placed first, then shown.
    m_form->placeWindowTwips(asked);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QRect expected = toPixels(place);
    QTRY_COMPARE(m_form->frameGeometry(), expected);
    QVERIFY(primary->availableGeometry().contains(m_form->frameGeometry()));
    // What the settings keep: the asked twips themselves where the window
    // stands as asked, otherwise where it really stands.
    QTRY_COMPARE(m_t->app.window().mainWindowTwips(), place);
}

QTEST_MAIN(TestMainWindowPlace)
#include "tst_mainwindowplace.moc"
