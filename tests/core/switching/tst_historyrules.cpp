/*
 * Fixes the rules for a history of three list numbers, latest first with -1 for a free place, and
 * for timing the key that walks it. HistoryKey measures a hold from the first press to the real
 * release, and historySwitch turns that time into the list to enter and the history to keep. The
 * histories it returns follow the rule of stack_old_list: the list being left goes in front and
 * the one entered is taken out.
 */
#include "historykey.h"
#include "historyrules.h"

#include <QTest>

using HistoryRules::History;
Q_DECLARE_METATYPE(History)

namespace {

// Times of day in seconds.
constexpr double nine = 9 * 3600.0;

} // namespace

class TestHistoryRules : public QObject
{
    Q_OBJECT

private slots:
    void stackOldList_data();
    void stackOldList();
    void historySwitch_data();
    void historySwitch();
    void heldTime_data();
    void heldTime();
    void shortPress();
    void repeatsOfAnXDesktop();
    void repeatedPressesWithoutReleases();
    void eachHoldStartsAfresh();
    void releaseWithoutPress();
};

void TestHistoryRules::stackOldList_data()
{
    QTest::addColumn<History>("before");
    QTest::addColumn<int>("old");
    QTest::addColumn<int>("entered");
    QTest::addColumn<History>("after");
    QTest::addColumn<bool>("broken");
    QTest::newRow("empty history") << History{-1, -1, -1} << 1 << 2 << History{1, -1, -1} << false;
    // Entering 5 frees the first place, which list 1 takes, so 3 need not move.
    QTest::newRow("entering the latest") << History{5, 3, -1} << 1 << 5 << History{1, 3, -1} << false;
    QTest::newRow("second place free") << History{5, -1, -1} << 1 << 8 << History{1, 5, -1} << false;
    // The shift stops at the place the entered list gives up: 4 moves to where 7 was, and 9 stays.
    QTest::newRow("entering the second") << History{4, 7, 9} << 1 << 7 << History{1, 4, 9} << false;
    // List 8 frees no place, so everything moves down and the oldest, 6, drops out.
    QTest::newRow("all places taken") << History{5, 3, 6} << 1 << 8 << History{1, 5, 3} << false;
    QTest::newRow("entering the third") << History{5, 3, 6} << 1 << 6 << History{1, 5, 3} << false;
    // The list being left must not be in the history yet. If it is, the history comes back
    // unchanged with `broken` set.
    QTest::newRow("old list already first") << History{1, 3, 6} << 1 << 8 << History{1, 3, 6} << true;
    QTest::newRow("old list already third") << History{5, 3, 1} << 1 << 8 << History{5, 3, 1} << true;
}

void TestHistoryRules::stackOldList()
{
    QFETCH(History, before);
    QFETCH(int, old);
    QFETCH(int, entered);
    QFETCH(History, after);
    QFETCH(bool, broken);
    // QTest wants streamed values to have the column's exact type, so the columns are int for
    // plain literals and are narrowed here.
    const HistoryRules::Stacked s = HistoryRules::stack_old_list(before, qint16(old), qint16(entered));
    QCOMPARE(s.history, after);
    QCOMPARE(s.broken, broken);
}

void TestHistoryRules::historySwitch_data()
{
    QTest::addColumn<History>("before");
    QTest::addColumn<double>("held");
    QTest::addColumn<int>("list");
    QTest::addColumn<History>("after");
    // On list 1 with the history (4, 2, 9).
    const History full{4, 2, 9};
    QTest::newRow("brief press") << full << 0.1 << 4 << History{1, 2, 9};
    // Each limit belongs to the longer hold: 0.499 s still takes the first place, 0.5 s the
    // second, 0.899 s still the second and 0.9 s the third.
    QTest::newRow("just under 0.5 s") << full << 0.499 << 4 << History{1, 2, 9};
    QTest::newRow("0.5 s") << full << 0.5 << 2 << History{1, 4, 9};
    QTest::newRow("0.6 s") << full << 0.6 << 2 << History{1, 4, 9};
    QTest::newRow("just under 0.9 s") << full << 0.899 << 2 << History{1, 4, 9};
    QTest::newRow("0.9 s") << full << 0.9 << 9 << History{1, 4, 2};
    QTest::newRow("1 s") << full << 1.0 << 9 << History{1, 4, 2};
    // A long hold falls back to the last filled place when there is no third.
    QTest::newRow("1 s with two lists") << History{4, 2, -1} << 1.0 << 2 << History{1, 4, -1};
    QTest::newRow("1 s with one list") << History{4, -1, -1} << 1.0 << 4 << History{1, -1, -1};
    // With nowhere to go the current list, 1, is returned and the history is left alone.
    QTest::newRow("empty history") << History{-1, -1, -1} << 1.0 << 1 << History{-1, -1, -1};
}

void TestHistoryRules::historySwitch()
{
    QFETCH(History, before);
    QFETCH(double, held);
    QFETCH(int, list);
    QFETCH(History, after);
    const HistoryRules::Switched s = HistoryRules::historySwitch(1, before, held);
    QCOMPARE(int(s.listNumber), list);
    QCOMPARE(s.history, after);
}

void TestHistoryRules::heldTime_data()
{
    QTest::addColumn<double>("pressed");
    QTest::addColumn<double>("released");
    QTest::addColumn<double>("held");
    QTest::newRow("same day") << nine << nine + 0.75 << 0.75;
    // The clock starts again at 0 at midnight, so a day is added: 0.5 - 86399.75 + 86400 = 0.75.
    QTest::newRow("across midnight") << 86399.75 << 0.5 << 0.75;
}

void TestHistoryRules::heldTime()
{
    QFETCH(double, pressed);
    QFETCH(double, released);
    QFETCH(double, held);
    QVERIFY(qAbs(HistoryRules::heldTime(pressed, released) - held) < 1e-9);
}

void TestHistoryRules::shortPress()
{
    HistoryKey key;
    key.press(nine);
    QVERIFY(key.held());
    // The second argument tells whether the release is a key repeat. A real one gives the time and
    // ends the hold.
    const std::optional<double> held = key.release(nine + 0.125, false);
    QVERIFY(held.has_value());
    QCOMPARE(*held, 0.125);
    QVERIFY(!key.held());
}

void TestHistoryRules::repeatsOfAnXDesktop()
{
    // X repeats a held key as release and press pairs, both marked as
    // repeats; the hold runs from the first press to the real release.
    HistoryKey key;
    key.press(nine);
    // Eight pairs go by, the last at 0.9375 s. If their presses restarted the timing, the result
    // would be 0.0625 instead of 1.
    for (double t = nine + 0.5; t < nine + 1.0; t += 0.0625) {
        QVERIFY(!key.release(t, true).has_value());
        key.press(t);
    }
    const std::optional<double> held = key.release(nine + 1.0, false);
    QVERIFY(held.has_value());
    QCOMPARE(*held, 1.0);
}

void TestHistoryRules::repeatedPressesWithoutReleases()
{
    HistoryKey key;
    key.press(nine);
    // Counted from the last press, the hold would be 0.125 s.
    key.press(nine + 0.5);
    key.press(nine + 0.625);
    // The -1 makes a missing time fail the comparison instead of reading an empty optional.
    QCOMPARE(key.release(nine + 0.75, false).value_or(-1), 0.75);
}

void TestHistoryRules::eachHoldStartsAfresh()
{
    HistoryKey key;
    key.press(nine);
    QCOMPARE(key.release(nine + 1.0, false).value_or(-1), 1.0);
    key.press(nine + 5.0);
    QCOMPARE(key.release(nine + 5.25, false).value_or(-1), 0.25);
}

void TestHistoryRules::releaseWithoutPress()
{
    // No press recorded: the hold counts from midnight, a long hold.
    HistoryKey key;
    // That is 32400 s, far above the 0.9 s from which historySwitch takes the third place.
    QCOMPARE(key.release(nine, false).value_or(-1), nine);
}

QTEST_GUILESS_MAIN(TestHistoryRules)
#include "tst_historyrules.moc"
