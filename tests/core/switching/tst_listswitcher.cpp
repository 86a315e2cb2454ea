/*
 * Drives a ListSwitcher inside a test application with nine small list files on disk and a clock
 * that the tests move by hand. Choices come in through the selector, its arrow keys, the timed
 * history key, a direct jump to an item or the naming prompt. A switch stacks the old list in the
 * history, opens the new file, finishes or undoes an interrupted write, refreshes the backup and
 * leaves the selector on the new list. List numbers in the code count from 0 but file names and
 * shown names from 1, so position 4 is Gleanbox5.txt.
 */
#include "feedback.h"
#include "filesnapshot.h"
#include "historyrules.h"
#include "killedchild.h"
#include "listselection.h"
#include "listswitcher.h"
#include "liststore.h"
#include "listwriter.h"
#include "settings.h"
#include "testapp.h"
#include "textfile.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using HistoryRules::History;
Q_DECLARE_METATYPE(History)

namespace {

// Lists 1..9 on disk, list `current` (zero-based) open with `history`.
struct SwitchFixture
{
    // The files are written before anything is opened. The list number is set before
    // openListFiles, which takes no argument and so depends on the current list. Each file holds
    // two items, `list N` and `second`, with no line break at the end.
    explicit SwitchFixture(qint16 current = 0, const History &history = HistoryRules::emptyHistory)
    {
        for (int n = 1; n <= 9; ++n)
            writeBytes(t.progFile(QStringLiteral("Gleanbox%1.txt").arg(n)),
                       QByteArray("list ") + QByteArray::number(n) + "\r\nsecond");
        t.app.lists().fillListSelector();
        t.app.lists().setListNumber(current);
        t.app.lists().setSelectorPosition(current);
        t.app.lists().setListHistory(history);
        t.app.list().openListFiles();
        t.app.list().listProcess(0, ListOp::Load);
        t.app.errors().setAppReady(true);
    }

    qint16 listNumber() { return t.app.lists().listNumber(); }
    History history() { return t.app.lists().listHistory(); }
    // The first item of the loaded list tells which list file it came from.
    QString loaded() { return t.app.list().item(0); }

    // F8 down at the clock's time, held `seconds`, released.
    void historyKey(double seconds)
    {
        switcher.historyKeyDown();
        // Moving the clock by hand gives the wanted hold without waiting, so a test can hold the
        // key for a second and still run at once.
        t.clock.advance(seconds);
        switcher.historyKeyUp(false);
    }

    // Must stay declared before `switcher`: members are built in this order, and the switcher is
    // built from parts of `t`. Destruction runs the other way, so the switcher goes first.
    TestApp t;
    ListSwitcher switcher{t.app.lists(), t.app.list(), t.app.settings(), t.app.feedback(),
                          t.app.errors(), t.desk, t.clock};
};

} // namespace

class TestListSwitcher : public QObject
{
    Q_OBJECT

private slots:
    void selectorSwitches_data();
    void selectorSwitches();
    void switchToItem_data();
    void switchToItem();
    void switchingRecoversBeforeTheBackup_data();
    void switchingRecoversBeforeTheBackup();
    void selectorOnTheCurrentListDoesNothing();
    void arrowKeysNeverSwitch();
    void keyUpPutsTheSelectorBack();
    void anArrowKeyThatCouldNotMoveSwallowsNoChoice();
    void brokenHistoryIsReportedAndTheSwitchGoesOn();
    void historyKey_data();
    void historyKey();
    void historyKeyWithEmptyHistoryDoesNothing();
    void historyKeyHeldOnAnXDesktop();
    void theNestedSelectorEventFindsNothingToDo();
    void naming_data();
    void naming();
    void namingWithTheSameAnswerChangesNothing();
};

void TestListSwitcher::selectorSwitches_data()
{
    QTest::addColumn<History>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<History>("after");
    // On list 1; lists zero-based.
    QTest::newRow("back to the latest") << History{4, 2, -1} << 4 << History{0, 2, -1};
    // List 7 is not in the history and frees no place, so 0 goes in front, 4 and 2 move down and 5
    // drops out.
    QTest::newRow("a list not in the history") << History{4, 2, 5} << 7 << History{0, 4, 2};
    QTest::newRow("first switch") << History{-1, -1, -1} << 2 << History{0, -1, -1};
}

void TestListSwitcher::selectorSwitches()
{
    QFETCH(History, before);
    QFETCH(int, position);
    QFETCH(History, after);
    SwitchFixture f(0, before);
    // Selects the second row first, so that finding row 0 after the switch shows that the switch
    // set it.
    f.t.app.list().recordSelection(1);
    f.switcher.selectList(position);
    QCOMPARE(int(f.listNumber()), position);
    QCOMPARE(f.history(), after);
    QCOMPARE(f.loaded(), QStringLiteral("list %1").arg(position + 1));
    QCOMPARE(f.t.app.list().selectedRow(), 0);
    QCOMPARE(f.t.app.lists().selectorPosition(), position);
    // An ordinary switch shows the file name. When an interrupted write had to be dealt with, the
    // status tells of that instead, as switchingRecoversBeforeTheBackup checks.
    QCOMPARE(f.t.app.feedback().status(), QStringLiteral("Gleanbox%1.txt").arg(position + 1));
    // Opening the list refreshed its backup copy.
    QCOMPARE(readBytes(f.t.app.list().backupPath()), readBytes(f.t.app.list().listPath()));
}

void TestListSwitcher::switchToItem_data()
{
    QTest::addColumn<History>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<History>("after");
    // On list 1; lists zero-based.
    QTest::newRow("another list") << History{4, 2, 5} << 7 << History{0, 4, 2};
    QTest::newRow("back to the latest") << History{4, 2, -1} << 4 << History{0, 2, -1};
    // List 0 is already open, so nothing may be stacked; otherwise it would enter its own history
    // and the next switch would find that history broken.
    QTest::newRow("the current list only selects") << History{4, 2, -1} << 0 << History{4, 2, -1};
}

void TestListSwitcher::switchToItem()
{
    QFETCH(History, before);
    QFETCH(int, position);
    QFETCH(History, after);
    SwitchFixture f(0, before);
    // selectList lands on row 0; here the second argument names the item, and 1 tells the two
    // apart.
    f.switcher.switchToItem(position, 1);
    QCOMPARE(int(f.listNumber()), position);
    QCOMPARE(f.history(), after);
    QCOMPARE(f.t.app.lists().selectorPosition(), position);
    QCOMPARE(f.loaded(), QStringLiteral("list %1").arg(position + 1));
    QCOMPARE(int(f.t.app.list().currentItem()), 1);
    QCOMPARE(f.t.app.list().selectedRow(), 1);
}

void TestListSwitcher::switchingRecoversBeforeTheBackup_data()
{
    QTest::addColumn<bool>("rewrite");
    QTest::addColumn<int>("point");
    QTest::addColumn<QByteArray>("listAfter");
    QTest::addColumn<QString>("status");
    // Stopped at the rename, the rewrite is finished and the list gets its new content. Stopped at
    // the sync of the staged copy, it is given up and the old content stays. The status texts tell
    // the two outcomes apart.
    QTest::newRow("rewrite complete, not renamed")
        << true << int(FaultPoints::Point::Rename) << QByteArray("second\r\nlist 4") << "unfinished write finished";
    QTest::newRow("rewrite cut off") << true << int(FaultPoints::Point::StageSync) << QByteArray("list 4\r\nsecond")
                                     << "unfinished write undone";
    QTest::newRow("append cut off") << false << int(FaultPoints::Point::AppendWrite)
                                    << QByteArray("list 4\r\nsecond") << "cut item removed";
}

void TestListSwitcher::switchingRecoversBeforeTheBackup()
{
    QFETCH(bool, rewrite);
    QFETCH(int, point);
    QFETCH(QByteArray, listAfter);
    QFETCH(QString, status);
    SwitchFixture f(0);
    const QString path = f.t.progFile(QStringLiteral("Gleanbox4.txt"));
    // A program killed while it wrote list 4...
    QVERIFY(killedAt(
        FaultPoints::Point(point),
        [&] {
            if (rewrite) {
                FileSnapshot read = FileSnapshot::read(path);
                ListWriter(path).replace(read, QByteArray("second\r\nlist 4"));
            } else {
                ListWriter(path).append("\r\na new item");
            }
        },
        [&](const QString &) {
            // These are the first 5 of the 12 bytes the append was to write, so the list ends in
            // the cut item `a n`. Recovery has to take off the line break as well as the text to
            // get back to `list 4` and `second`.
            if (!rewrite)
                TextFile::append(path, "\r\na n");
        }));
    // ...and a switch to it puts it right before its backup copy is made.
    f.switcher.selectList(3);
    QCOMPARE(int(f.listNumber()), 3);
    QCOMPARE(f.t.app.list().listPath(), path);
    QCOMPARE(f.t.app.feedback().status(), status);
    QCOMPARE(readBytes(path), listAfter);
    // A backup copied before the recovery would hold the cut item, or the old content where the
    // rewrite was finished, and would differ from listAfter.
    QCOMPARE(readBytes(f.t.app.list().backupPath()), listAfter);
    QCOMPARE(f.t.app.list().count(), 2);
    // No file with a leading dot may remain once the write is settled. QDir leaves such files out
    // on Unix unless QDir::Hidden is given, and without it the check would pass even with
    // leftovers in the folder.
    const QStringList hidden = QDir(f.t.folders.prog())
                                   .entryList(QDir::Files | QDir::Hidden)
                                   .filter(QRegularExpression(QStringLiteral("^\\.")));
    QCOMPARE(hidden, QStringList());
    // The recovery is told in the status line alone; the user gets no message to answer.
    QVERIFY(f.t.desk.messages.isEmpty());
}

void TestListSwitcher::selectorOnTheCurrentListDoesNothing()
{
    SwitchFixture f(3, History{1, -1, -1});
    // The spy is attached after the fixture has loaded the list, so it counts only reloads caused
    // by the calls below.
    QSignalSpy reloads(&f.t.app.list(), &ListStore::itemsReset);
    f.switcher.selectList(3);
    QCOMPARE(reloads.count(), 0);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    QCOMPARE(f.history(), (History{1, -1, -1}));
}

void TestListSwitcher::arrowKeysNeverSwitch()
{
    SwitchFixture f(3, History{1, -1, -1});
    QSignalSpy reloads(&f.t.app.list(), &ListStore::itemsReset);
    // Down moves the selector's entry; its click puts the current list back.
    f.switcher.selectorArrowKey();
    f.t.app.lists().setSelectorPosition(4);
    // The arrow key reported before makes this call put the selector back to 3 instead of
    // switching. The call also uses the key up, so one key holds back one choice.
    f.switcher.selectList(4);
    QCOMPARE(int(f.listNumber()), 3);
    QCOMPARE(f.t.app.lists().selectorPosition(), 3);
    QCOMPARE(reloads.count(), 0);
    // Already cleared by the choice above; were it still set, the selectList(4) that follows would
    // be swallowed too.
    QVERIFY(!f.switcher.comboArrowKey());
    // The next choice by mouse switches.
    f.switcher.selectList(4);
    QCOMPARE(int(f.listNumber()), 4);
}

void TestListSwitcher::keyUpPutsTheSelectorBack()
{
    SwitchFixture f(3);
    f.t.app.lists().setSelectorPosition(7);
    // Taken just before the key comes up, so focus returns during the set-up do not count.
    const int focus = f.t.desk.focusReturns;
    f.switcher.selectorKeyUp();
    QCOMPARE(f.t.app.lists().selectorPosition(), 3);
    QCOMPARE(f.t.desk.focusReturns, focus + 1);
    QCOMPARE(int(f.listNumber()), 3);
}

void TestListSwitcher::anArrowKeyThatCouldNotMoveSwallowsNoChoice()
{
    // Up on the first entry moves nothing and brings no click; after the key
    // comes up the next choice switches.
    SwitchFixture f(0);
    f.switcher.selectorArrowKey();
    // Without this the arrow key would still be pending, and selectList(5) would only put the
    // selector back to 0, as in arrowKeysNeverSwitch.
    f.switcher.selectorKeyUp();
    f.switcher.selectList(5);
    QCOMPARE(int(f.listNumber()), 5);
}

void TestListSwitcher::brokenHistoryIsReportedAndTheSwitchGoesOn()
{
    // List 0 is open and also in second place, which stack_old_list reports as broken. It hands
    // the history back unchanged, so {4, 0, -1} is still there after the switch to list 6.
    SwitchFixture f(0, History{4, 0, -1});
    f.switcher.selectList(6);
    QCOMPARE(f.t.desk.messages.size(), 1);
    QVERIFY(f.t.desk.messages.first().text.contains(QStringLiteral("context = stack_old_list")));
    // The report is a warning only: the program has to go on, with the new list loaded.
    QVERIFY(!f.t.desk.ended);
    QCOMPARE(f.history(), (History{4, 0, -1}));
    QCOMPARE(int(f.listNumber()), 6);
    QCOMPARE(f.loaded(), QStringLiteral("list 7"));
}

void TestListSwitcher::historyKey_data()
{
    QTest::addColumn<History>("before");
    QTest::addColumn<double>("held");
    QTest::addColumn<int>("list");
    QTest::addColumn<History>("after");
    // On list 1 with the history 4, 2, 9 (numbers as the user sees them).
    const History full{3, 1, 8};
    // The limits are those of historySwitch: the first place below 0.5 s, the second from 0.5 s,
    // the third from 0.9 s. In the 1 s row, 8 leaves the third place, 0 goes in front, and 3 and 1
    // move down.
    QTest::newRow("brief press") << full << 0.1 << 3 << History{0, 1, 8};
    QTest::newRow("held 0.6 s") << full << 0.6 << 1 << History{0, 3, 8};
    QTest::newRow("held 1 s") << full << 1.0 << 8 << History{0, 3, 1};
    // The third place is free, so the long hold takes the last filled one, list 1.
    QTest::newRow("held 1 s with two lists") << History{3, 1, -1} << 1.0 << 1 << History{0, 3, -1};
}

void TestListSwitcher::historyKey()
{
    QFETCH(History, before);
    QFETCH(double, held);
    QFETCH(int, list);
    QFETCH(History, after);
    SwitchFixture f(0, before);
    f.historyKey(held);
    QCOMPARE(int(f.listNumber()), list);
    QCOMPARE(f.history(), after);
    QCOMPARE(f.t.app.lists().selectorPosition(), list);
    QCOMPARE(f.loaded(), QStringLiteral("list %1").arg(list + 1));
    QCOMPARE(f.t.app.list().selectedRow(), 0);
}

void TestListSwitcher::historyKeyWithEmptyHistoryDoesNothing()
{
    SwitchFixture f(2);
    QSignalSpy reloads(&f.t.app.list(), &ListStore::itemsReset);
    // For an empty history historySwitch returns the current list. The switcher must not treat
    // that as a switch, which would reload the items.
    f.historyKey(1.0);
    QCOMPARE(int(f.listNumber()), 2);
    QCOMPARE(reloads.count(), 0);
}

void TestListSwitcher::historyKeyHeldOnAnXDesktop()
{
    // X repeats a held key as release and press pairs marked as repeats: one
    // switch, timed from the first press to the real release.
    SwitchFixture f(0, History{3, 1, 8});
    f.switcher.historyKeyDown();
    // Ten steps of 0.1 s come to about 1 s, far enough above the 0.9 s limit for rounding not to
    // matter, so the third place, list 8, is chosen. Timed from the last press the hold would be 0
    // and lead to list 3.
    for (int i = 0; i < 10; ++i) {
        f.t.clock.advance(0.1);
        f.switcher.historyKeyUp(true);
        f.switcher.historyKeyDown();
    }
    // Ten repeated releases have gone by without a switch; only a real release acts.
    QCOMPARE(int(f.listNumber()), 0);
    f.switcher.historyKeyUp(false);
    QCOMPARE(int(f.listNumber()), 8);
    QCOMPARE(f.history(), (History{0, 3, 1}));
}

void TestListSwitcher::theNestedSelectorEventFindsNothingToDo()
{
    // Each switch leaves the selector on the new list, so the selector's own
    // event that setting it may raise finds the list already open.
    SwitchFixture f(0, History{3, -1, -1});
    // Goes to list 3, the only one in the history, and leaves the selector there for the first
    // call below.
    f.historyKey(0.1);
    QSignalSpy reloads(&f.t.app.list(), &ListStore::itemsReset);
    f.switcher.selectList(f.t.app.lists().selectorPosition());
    f.switcher.selectList(6);
    const History afterSwitch = f.history();
    f.switcher.selectList(f.t.app.lists().selectorPosition());
    // Of the three calls only selectList(6) loads anything. The other two pass the selector's
    // position, which is the list already open, and so change neither the items nor the history.
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(f.history(), afterSwitch);
}

void TestListSwitcher::naming_data()
{
    // An empty optional is a cancelled prompt, while one holding only spaces is an answer. Both
    // remove the name.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a name") << std::optional<QString>(QStringLiteral("work")) << "work" << "work";
    // The answer is trimmed before it is cut: `Groceries` and one space make ten characters. Cut
    // first, the two leading spaces would count and leave `Grocerie`. The space at the end stays
    // because nothing is trimmed after the cut.
    QTest::newRow("trimmed and cut to ten")
        << std::optional<QString>(QStringLiteral("  Groceries for the week  ")) << "Groceries " << "Groceries ";
    QTest::newRow("cancelled removes the name") << std::optional<QString>() << QString() << "List 7";
    QTest::newRow("spaces remove the name") << std::optional<QString>(QStringLiteral("   ")) << QString()
                                            << "List 7";
    // A settings line holds no line break: a break in the answer (a pasted
    // text) becomes a space and cannot start a line of its own.
    QTest::newRow("cr lf becomes a space") << std::optional<QString>(QStringLiteral("a\r\nlist=9")) << "a list=9"
                                           << "a list=9";
    QTest::newRow("lone lf") << std::optional<QString>(QStringLiteral("ab\nlist=9")) << "ab list=9" << "ab list=9";
    QTest::newRow("lone cr") << std::optional<QString>(QStringLiteral("ab\rcd")) << "ab cd" << "ab cd";
    QTest::newRow("break at the start is trimmed") << std::optional<QString>(QStringLiteral("\r\nname")) << "name"
                                                   << "name";
    QTest::newRow("break at the end is trimmed") << std::optional<QString>(QStringLiteral("name\r\n")) << "name"
                                                 << "name";
    // Each control character becomes a space, not just line breaks.
    QTest::newRow("tab and other controls") << std::optional<QString>(QStringLiteral("x\ty\x01z")) << "x y z"
                                            << "x y z";
    // A CR LF pair gives one space, so it takes one of the ten characters. Cutting before the
    // replacement would count it as two and leave `one two t`.
    QTest::newRow("cut after the breaks are spaces")
        << std::optional<QString>(QStringLiteral("one\r\ntwo\nthree")) << "one two th" << "one two th";
}

void TestListSwitcher::naming()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    SwitchFixture f(6);
    // An existing name gives the cancelled and blank answers something to remove. The selector is
    // filled again to show it, and its position is then set anew.
    f.t.app.lists().setListName(6, QStringLiteral("old"));
    f.t.app.lists().fillListSelector();
    f.t.app.lists().setSelectorPosition(6);
    f.t.desk.inputAnswers = {answer};
    f.switcher.nameList();
    QCOMPARE(f.t.desk.inputPrompts.size(), 1);
    QCOMPARE(f.t.desk.inputPrompts.first().prompt, QStringLiteral("Enter a name for List 7"));
    QCOMPARE(f.t.desk.inputPrompts.first().title, QStringLiteral("List Name"));
    QCOMPARE(f.t.desk.inputPrompts.first().defaultText, QStringLiteral("old"));
    QCOMPARE(f.t.app.lists().listName(6), name);
    // A list without a name is shown by its number, so the entry reads `List 7` while the stored
    // name is empty.
    QCOMPARE(f.t.app.lists().selectorNames().at(6), shown);
    QCOMPARE(f.t.app.lists().selectorPosition(), 6);
    // Saved at once.
    const QByteArray settings = readBytes(f.t.app.folders().settingsPath());
    // Keys count from 1 with two digits, so list 6 is `list07`. The line breaks on both sides of
    // the searched text show that the name fills exactly one line.
    if (name.isEmpty())
        QVERIFY(!settings.contains("list07="));
    else
        QVERIFY(settings.contains("\r\nlist07=" + name.toUtf8() + "\r\n"));
    // The twelve lines and the name's, and the current list still list 7.
    QCOMPARE(Settings::fileLines(settings).size(), name.isEmpty() ? 12 : 13);
    // Had the break in `a\r\nlist=9` been kept, `list=9` would stand on a line of its own, making
    // 14 lines instead of 13, and could be read as the current list.
    QCOMPARE(Settings::parse(settings).listNumber, qint16(6));
}

void TestListSwitcher::namingWithTheSameAnswerChangesNothing()
{
    SwitchFixture f(6);
    // List 6 has no name, so this is just what the selector already shows. It must not be stored
    // as a name.
    f.t.desk.inputAnswers = {QStringLiteral("List 7")};
    f.switcher.nameList();
    QCOMPARE(f.t.app.feedback().status(), QStringLiteral("no change"));
    QCOMPARE(f.t.app.lists().listName(6), QString());
    // Nothing changed, so nothing is saved: the settings file, which the fixture does not create,
    // must still be absent.
    QVERIFY(!QFile::exists(f.t.app.folders().settingsPath()));
}

QTEST_GUILESS_MAIN(TestListSwitcher)
#include "tst_listswitcher.moc"
