/*
 * Checks the window's layout arithmetic without opening a window. Sizes and places are in twips,
 * and a control inside a frame is placed relative to that frame, not to the window. Tables of
 * worked places pin down placeOf for a given width and mode, while two tests walk all the controls
 * for rules that must hold for each of them. The outer size is the input for clampedSize,
 * listPlace and noteboxPlace, and the top that noteboxPlace gives decides, together with the mode,
 * whether the status line shows. The last test covers the step from twips to pixels and back.
 */
#include "controltable.h"
#include "windowlayout.h"

#include <QSet>

#include <QTest>

using namespace WindowLayout;

class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void placeAfterResize_data();
    void placeAfterResize();
    void widthsAndLeftsNeverChangeWithTheMode();
    void everyControlIsPlaced_data();
    void everyControlIsPlaced();
    void clampedSize_data();
    void clampedSize();
    void listAndNotebox_data();
    void listAndNotebox();
    void twips();
};

// In these rows a frame's left is the width less 1500: 6630 gives 5130 and 4000 gives 2500. At a
// width of 1000 that would be -500, and the expected left is 500.
void TestWindowLayout::placeAfterResize_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QRect>("place");
    QTest::newRow("design column") << "Frame2" << 6630 << false << QRect(5130, 6650, 1250, 4860);
    QTest::newRow("4000 wide frames at 2500") << "Frame1" << 4000 << false << QRect(2500, 0, 855, 2190);
    QTest::newRow("compact frame1") << "Frame1" << 4000 << true << QRect(2500, 0, 855, 1830);
    QTest::newRow("compact frame2") << "Frame2" << 4000 << true << QRect(2500, 5790, 1250, 4110);
    // The left of 100 is counted from the frame's edge, so it does not depend on the window's
    // width. The compact row below changes only the top, 930 to 800, and the height, 440 to 350.
    QTest::newRow("button inside frame keeps its left") << "Command3" << 4000 << false << QRect(100, 930, 660, 440);
    QTest::newRow("compact paste") << "Command3" << 4000 << true << QRect(100, 800, 660, 350);
    QTest::newRow("compact un-erase") << "Command10" << 9000 << true << QRect(75, 3810, 1090, 200);
    // Controls in the right column keep a fixed distance from the window's width: here 4000 - 515
    // = 3485, and for Label1 4000 - 600 = 3400.
    QTest::newRow("font bar") << "FontBar" << 4000 << false << QRect(3485, 450, 230, 760);
    QTest::newRow("check1 compact") << "Check1" << 4000 << true << QRect(3510, 1460, 375, 255);
    QTest::newRow("label1 stays put in compact") << "Label1" << 4000 << true << QRect(3400, 1240, 400, 200);
    QTest::newRow("label5") << "Label5" << 4000 << false << QRect(2800, 2755, 580, 195);
    QTest::newRow("label6 compact") << "Label6" << 4000 << true << QRect(2700, 10040, 900, 550);
    QTest::newRow("label3") << "Label3" << 3000 << false << QRect(2375, 110, 400, 195);
    QTest::newRow("combo compact") << "Combo1" << 3000 << true << QRect(1500, 1940, 1245, 360);
    // A narrow left taken as an absolute value never goes negative.
    QTest::newRow("absolute left") << "Frame3" << 1000 << false << QRect(500, 3000, 1250, 3330);
}

void TestWindowLayout::placeAfterResize()
{
    QFETCH(QString, control);
    QFETCH(int, width);
    QFETCH(bool, compact);
    QFETCH(QRect, place);
    QCOMPARE(placeOf(control, width, compact), place);
}

void TestWindowLayout::widthsAndLeftsNeverChangeWithTheMode()
{
    // Compact mode may change tops and heights only. One width is enough to compare the modes, as
    // both places are asked for at 5000.
    for (const QString &name : controlNames()) {
        const QRect normal = placeOf(name, 5000, false);
        const QRect compact = placeOf(name, 5000, true);
        QCOMPARE(compact.left(), normal.left());
        QCOMPARE(compact.width(), normal.width());
        // The normal layout is the design layout, tops and heights alike.
        if (name != QLatin1String("List1") && name != QLatin1String("notebox")
            && !rightColumnLeft(name, 5000)) {
            // The list, the status line and the controls with a left from rightColumnLeft are left
            // out, because their places depend on the window's size.
            QCOMPARE(normal, designPlace(name));
        }
    }
    // An unknown name gives a null rectangle, which callers can tell from a real place.
    QVERIFY(designPlace(QStringLiteral("Command99")).isNull());
    QCOMPARE(frameOf(QStringLiteral("Command31")), QStringLiteral("Frame2"));
    QCOMPARE(frameOf(QStringLiteral("Command4")), QStringLiteral("Frame1"));
    QCOMPARE(frameOf(QStringLiteral("Combo1")), QString());
    QCOMPARE(buttonPointSize(false), 8.0);
    QCOMPARE(buttonPointSize(true), 7.0);
}

void TestWindowLayout::everyControlIsPlaced_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("design width") << 6630 << false;
    QTest::newRow("design width, compact") << 6630 << true;
    // 3000 is also the smallest width that clampedSize lets a normal window have.
    QTest::newRow("narrowest") << 3000 << false;
    QTest::newRow("wide, compact") << 12000 << true;
}

void TestWindowLayout::everyControlIsPlaced()
{
    QFETCH(int, width);
    QFETCH(bool, compact);
    using namespace ControlTable;
    // Collects the names met so far: it catches a name used twice, and its size is compared with
    // controlNames at the end.
    QSet<QString> seen;
    QSet<QString> frames;
    for (const ControlRow &row : rows()) {
        const QString name = QString::fromLatin1(row.name);
        QVERIFY2(!seen.contains(name), qPrintable(name + QStringLiteral(" twice")));
        seen.insert(name);
        // Compares addresses, not contents: the lookup must return the very row of the table, so
        // rows() has to hand out lasting storage and not a copy.
        QCOMPARE(ControlTable::row(name), &row);
        // A frame holds a control only when it comes before it.
        const QString frame = QString::fromLatin1(row.frame);
        // The row's own name joins the frames only after this check, so a frame cannot hold
        // itself, and a frame listed after its controls fails.
        QVERIFY2(frame.isEmpty() || frames.contains(frame), qPrintable(name + QStringLiteral(" in ") + frame));
        if (row.kind == Kind::Frame)
            frames.insert(name);
        // What a button says, shows and sends.
        QCOMPARE(row.kind == Kind::Button, row.colour != Colour::None);
        if (row.kind == Kind::Button) {
            // The first character of the caption and of the tool tip is tested, so an empty text
            // fails as well as a missing command.
            QVERIFY2(row.command != Command::None && *row.caption && *row.toolTip, qPrintable(name));
        }
        // Rows that the table does not place still had their name, frame and button checked above.
        if (!placedByTable(row))
            continue;
        const QRect place = placeOf(name, width, compact);
        QVERIFY2(!place.isNull() && place.width() > 0 && place.height() > 0, qPrintable(name));
        QVERIFY2(place.left() >= 0 && place.top() >= 0, qPrintable(name));
        // Inside its frame, in either layout.
        if (!frame.isEmpty()) {
            // The frame's rectangle is moved to 0, 0 because places inside it are relative. In
            // Frame2 at 6630, normal mode, a control must fit into 1250 by 4860; touching the edge
            // is allowed.
            const QRect inFrame(QPoint(0, 0), placeOf(frame, width, compact).size());
            QVERIFY2(inFrame.contains(place), qPrintable(name));
        }
    }
    // The list and the status line, which the table does not place, fill
    // what the window leaves.
    QVERIFY(!listPlace(QSize(width, 9000)).isEmpty());
    QVERIFY(!noteboxPlace(QSize(width, 9000)).isEmpty());
    // Names in the table are unique by now, so equal counts mean that neither side has a control
    // too many.
    QCOMPARE(seen.size(), controlNames().size());
}

void TestWindowLayout::clampedSize_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QSize>("held");
    QTest::newRow("big enough") << QSize(4000, 9000) << false << QSize(4000, 9000);
    QTest::newRow("at the minimum") << QSize(3000, 2650) << false << QSize(3000, 2650);
    // Width and height are held separately: 2999 is raised to 3000 and the height stays 9000. The
    // minimum itself, in the row above, passes unchanged.
    QTest::newRow("too narrow") << QSize(2999, 9000) << false << QSize(3000, 9000);
    QTest::newRow("too low") << QSize(4000, 2649) << false << QSize(4000, 2650);
    QTest::newRow("both") << QSize(100, 100) << false << QSize(3000, 2650);
    // A maximised window is not held to the minimum, even when both sides are below it.
    QTest::newRow("maximised keeps its size") << QSize(2000, 2000) << true << QSize(2000, 2000);
}

void TestWindowLayout::clampedSize()
{
    QFETCH(QSize, outer);
    QFETCH(bool, maximized);
    QFETCH(QSize, held);
    QCOMPARE(WindowLayout::clampedSize(outer, maximized), held);
}

void TestWindowLayout::listAndNotebox_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QRect>("list");
    QTest::addColumn<QRect>("notebox");
    QTest::addColumn<bool>("noteShown");
    // The list is the outer size less 1750 and 600: 4000 by 9000 gives 2250 by 8400. The status
    // line starts at the width less 1500 and the height less 780, here 2500 and 8220.
    QTest::newRow("default window hides the status line")
        << QSize(4000, 9000) << false << QRect(120, 110, 2250, 8400) << QRect(2500, 8220, 1245, 255) << false;
    QTest::newRow("just tall enough") << QSize(4000, 12940) << false << QRect(120, 110, 2250, 12340)
                                      << QRect(2500, 12160, 1245, 255) << true;
    // The status line shows from a top of 12160 in normal mode, so 12159 hides it. In compact mode
    // the limit is 10550, as the last two rows show.
    QTest::newRow("one twip short") << QSize(4000, 12939) << false << QRect(120, 110, 2250, 12339)
                                    << QRect(2500, 12159, 1245, 255) << false;
    QTest::newRow("compact needs less") << QSize(4000, 11330) << true << QRect(120, 110, 2250, 10730)
                                        << QRect(2500, 10550, 1245, 255) << true;
    QTest::newRow("compact one short") << QSize(4000, 11329) << true << QRect(120, 110, 2250, 10729)
                                       << QRect(2500, 10549, 1245, 255) << false;
}

void TestWindowLayout::listAndNotebox()
{
    QFETCH(QSize, outer);
    QFETCH(bool, compact);
    QFETCH(QRect, list);
    QFETCH(QRect, notebox);
    QFETCH(bool, noteShown);
    QCOMPARE(listPlace(outer), list);
    QCOMPARE(noteboxPlace(outer), notebox);
    QCOMPARE(noteboxVisible(noteboxPlace(outer).top(), compact), noteShown);
}

void TestWindowLayout::twips()
{
    // A pixel is 15 twips, and the result is rounded to the nearest: 112 / 15 is 7.47 and gives 7,
    // 113 / 15 is 7.53 and gives 8.
    QCOMPARE(toPixels(15), 1);
    QCOMPARE(toPixels(110), 7);
    QCOMPARE(toPixels(112), 7);
    QCOMPARE(toPixels(113), 8);
    QCOMPARE(toPixels(4000), 267);
    // Going there and back is not exact: 4000 twips become 267 pixels, and 267 * 15 is 4005. A
    // size that must stay exact has to be kept in twips.
    QCOMPARE(toTwips(267), 4005);
    QCOMPARE(toPixels(QRect(120, 110, 4815, 2010)), QRect(8, 7, 321, 134));
}

QTEST_GUILESS_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
