/*
 * Checks how a wanted window rectangle is fitted to the screens at hand. Each data row gives the
 * wanted rectangle, the usable area of each screen and the rectangle expected back, all in twips,
 * and one test body compares them. Across the rows a rectangle that the screens cover entirely
 * stands to the twip, one that runs off is moved with its size kept, and a side is cut only when
 * it is longer than the screen.
 */
#include "windowplace.h"

#include <QTest>

// Twips: 15 to a pixel at 1x, 30 to a device pixel at 2x.
class TestWindowPlace : public QObject
{
    Q_OBJECT

private slots:
    void placeOnScreen_data();
    void placeOnScreen();
};

void TestWindowPlace::placeOnScreen_data()
{
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("place");

    // 1920 x 1200 pixels with a 30-pixel panel at the top; at 2x scale
    // 960 x 600, panel 15.
    const QRect full(0, 450, 28800, 17550);
    // The bottom edge lies at 225 + 8775 = 9000, half the 450 + 17550 = 18000 of the screen above.
    const QRect doubled(0, 225, 14400, 8775);
    const QRect right(28800, 0, 19200, 16200); // a second monitor to the right
    // 1600 x 1200 device pixels at 2x: 800 x 600, bare and with a 28-pixel panel.
    const QRect big2x(0, 0, 12000, 9000);
    const QRect big2xPanel(0, 210, 12000, 8790);
    // 1024 x 768 at 1x, bare and with a 24-pixel panel at the top.
    const QRect small(0, 0, 15360, 11520);
    const QRect smallPanel(0, 360, 15360, 11160);
    const QRect defaults(7000, 3000, 4000, 9000);
    const QList<QRect> one{full};

    QTest::newRow("the defaults on a big screen stand") << defaults << one << defaults;
    // 7007 is no multiple of 15, so rounding to whole pixels on the way would change the result.
    QTest::newRow("twips that are no whole pixel stand") << QRect(7007, 3001, 4003, 9001) << one
                                                         << QRect(7007, 3001, 4003, 9001);
    // The wanted bottom is 3000 + 9000 = 12000 and the screen ends at 9000, so the top becomes
    // 9000 - 9000 = 0.
    QTest::newRow("the defaults at 2x on 1600 x 1200: moved up, the size kept")
        << defaults << QList<QRect>{big2x} << QRect(7000, 0, 4000, 9000);
    // The panel leaves a height of 8790, less than the 9000 wanted, so moving is not enough: the
    // height is cut and the top sits at 210.
    QTest::newRow("the defaults at 2x on 1600 x 1200 under a panel: fitted to the height")
        << defaults << QList<QRect>{big2xPanel} << QRect(7000, 210, 4000, 8790);
    // 4005 twips are 133.5 device pixels at 2x, and even that half must survive.
    QTest::newRow("a place inside 1600 x 1200 at 2x stands") << QRect(1500, 1500, 4005, 6000)
                                                             << QList<QRect>{big2x} << QRect(1500, 1500, 4005, 6000);
    QTest::newRow("the defaults at 1x on 1024 x 768: moved up, the size kept")
        << defaults << QList<QRect>{small} << QRect(7000, 2520, 4000, 9000);
    // The top comes from the bottom edge, 11520 - 9000 = 2520. That is below the panel's 360, so
    // the panel changes nothing.
    QTest::newRow("the defaults at 1x on 1024 x 768 under a panel: moved up, the size kept")
        << defaults << QList<QRect>{smallPanel} << QRect(7000, 2520, 4000, 9000);
    QTest::newRow("a place inside 1024 x 768 stands") << QRect(1000, 1000, 4000, 9000) << QList<QRect>{small}
                                                      << QRect(1000, 1000, 4000, 9000);
    QTest::newRow("filling 1024 x 768 exactly stands") << small << QList<QRect>{small} << small;
    QTest::newRow("off the left edge: moved right") << QRect(-500, 1000, 4000, 9000) << QList<QRect>{small}
                                                    << QRect(0, 1000, 4000, 9000);
    // The right edge would be 11361 + 4000 = 15361, one past 15360. Touching the edge is allowed,
    // passing it is not.
    QTest::newRow("one twip off the right edge: moved left") << QRect(11361, 1000, 4000, 9000)
                                                             << QList<QRect>{small} << QRect(11360, 1000, 4000, 9000);
    QTest::newRow("the defaults at 2x: taller than the screen, fitted")
        << defaults << QList<QRect>{doubled} << QRect(7000, 225, 4000, 8775);
    QTest::newRow("running off the bottom, not too tall: moved up, the size kept")
        << QRect(7000, 3000, 4000, 8000) << QList<QRect>{doubled} << QRect(7000, 1000, 4000, 8000);
    QTest::newRow("on the second monitor stands") << QRect(30000, 3000, 4000, 9000) << QList<QRect>{full, right}
                                                  << QRect(30000, 3000, 4000, 9000);
    // The window spans 27000 to 31000 and the screens meet at 28800, so neither holds it alone. It
    // stands because together they cover it.
    QTest::newRow("across both monitors stands") << QRect(27000, 3000, 4000, 9000) << QList<QRect>{full, right}
                                                 << QRect(27000, 3000, 4000, 9000);
    // The second screen ends at 16200, which gives the top 16200 - 9000 = 7200; the first screen
    // would have given 9000.
    QTest::newRow("mostly on the second monitor, off its bottom: onto the second")
        << QRect(30000, 12000, 4000, 9000) << QList<QRect>{full, right} << QRect(30000, 7200, 4000, 9000);
    // Half of the width is visible, 15360 - 13360 = 2000 of 4000. Adding up both copies of the
    // screen would make that look like the whole window.
    QTest::newRow("mirrored screens count once") << QRect(13360, 3000, 4000, 8000) << QList<QRect>{small, small}
                                                 << QRect(11360, 3000, 4000, 8000);
    QTest::newRow("the second monitor gone: onto the primary")
        << QRect(30000, 3000, 4000, 9000) << one << QRect(24800, 3000, 4000, 9000);
    QTest::newRow("far right and far down: into the primary's corner")
        << QRect(50000, 20000, 4000, 9000) << one << QRect(24800, 9000, 4000, 9000);
    QTest::newRow("below every screen") << QRect(1000, 18000, 4000, 9000) << one << QRect(1000, 9000, 4000, 9000);
    QTest::newRow("title bar under the top panel") << QRect(1000, 0, 4000, 9000) << one
                                                   << QRect(1000, 450, 4000, 9000);
    QTest::newRow("only a sliver on the screen") << QRect(28500, 3000, 4000, 9000) << one
                                                 << QRect(24800, 3000, 4000, 9000);
    QTest::newRow("a part off the right edge: moved in") << QRect(28200, 3000, 4000, 9000) << one
                                                         << QRect(24800, 3000, 4000, 9000);
    QTest::newRow("just inside the bottom stands") << QRect(1000, 9000, 4000, 9000) << one
                                                   << QRect(1000, 9000, 4000, 9000);
    // From 17700 to the bottom at 18000 there are 300 twips, and the next row but one leaves 299.
    // Both end at the same place, so how much of the top strip shows makes no difference.
    QTest::newRow("the title bar inside, the rest below: moved up") << QRect(1000, 17700, 4000, 9000) << one
                                                                    << QRect(1000, 9000, 4000, 9000);
    QTest::newRow("the title bar cut by the bottom") << QRect(1000, 17701, 4000, 9000) << one
                                                     << QRect(1000, 9000, 4000, 9000);
    QTest::newRow("wider than the screen: fitted") << QRect(1000, 3000, 40000, 9000) << one
                                                   << QRect(0, 3000, 28800, 9000);
    QTest::newRow("out of reach and too big both ways")
        << QRect(40000, 20000, 40000, 25000) << QList<QRect>{doubled} << doubled;
    QTest::newRow("a screen left of the primary holds it")
        << QRect(-10000, 3000, 4000, 9000) << QList<QRect>{full, QRect(-19200, 0, 19200, 16200)}
        << QRect(-10000, 3000, 4000, 9000);
    // With no screen to measure against, the rectangle comes back unchanged.
    QTest::newRow("no screens known") << QRect(50000, 20000, 4000, 9000) << QList<QRect>{}
                                      << QRect(50000, 20000, 4000, 9000);
}

void TestWindowPlace::placeOnScreen()
{
    // The names given to QFETCH must match the column names exactly, as Qt Test looks the values
    // up by name.
    QFETCH(QRect, asked);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, place);
    QCOMPARE(WindowPlace::placeOnScreen(asked, screens), place);
}

// The rectangles are plain arguments, so the test runs without a display.
QTEST_GUILESS_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
