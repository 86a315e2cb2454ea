#include "controltable.h"
#include "keymap.h"
#include "menuentries.h"

#include <QSet>
#include <QTest>

namespace {

// What no entry runs: the list's own moving, the digits that pick a word
// (a key on coming up, with its number), Esc (which closes the menu
// itself), the menu, G (what F3 does from the list) and the selector and
// the font bar, which are chosen in place.
const QSet<Command> notInTheMenu = {Command::MoveSelection, Command::MoveSelectionQuietly, Command::SelectWord,
                                    Command::SelectWordsFrom, Command::Escape, Command::CommandMenu,
                                    Command::FindAgain, Command::SelectList, Command::FontSize,
                                    Command::HistoryKeyDown};

QList<MenuEntries::Entry> allEntries()
{
    QList<MenuEntries::Entry> out;
    for (const MenuEntries::Group &group : MenuEntries::groups())
        out += group.entries;
    return out;
}

// The command an entry runs: its control's, or its key's.
Command commandOf(const MenuEntries::Entry &entry)
{
    if (entry.control.isEmpty())
        return entry.call.command;
    const ControlTable::ControlRow *row = ControlTable::row(entry.control);
    return row ? row->command : Command::None;
}

} // namespace

// The menu of every command: each command of a control or a key once, in
// the window's groups.
class TestMenuEntries : public QObject
{
    Q_OBJECT

private slots:
    void everyCommandOnce_data();
    void everyCommandOnce();
    void groupsFollowTheWindow();
    void entriesSayWhatTheControlsSay();
};

void TestMenuEntries::everyCommandOnce_data()
{
    QTest::addColumn<int>("command");
    QSet<Command> sent;
    for (const ControlTable::ControlRow &row : ControlTable::rows()) {
        if (row.kind == ControlTable::Kind::Button || row.kind == ControlTable::Kind::CheckBox)
            sent.insert(row.command);
    }
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::AltModifier, Qt::ControlModifier, Qt::ShiftModifier};
    QList<int> keys{Qt::Key_Menu};
    for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k)
        keys.append(k);
    for (int k = Qt::Key_Escape; k <= Qt::Key_PageDown; ++k)
        keys.append(k);
    for (int k = Qt::Key_F1; k <= Qt::Key_F35; ++k)
        keys.append(k);
    for (const int k : std::as_const(keys)) {
        for (const Qt::KeyboardModifiers m : held) {
            sent.insert(KeyMap::keyDown(k, m).command);
            sent.insert(KeyMap::keyUp(k, m, false).command);
        }
    }
    sent.remove(Command::None);
    // The right button on the window's background.
    sent.insert(Command::ShowAbout);
    for (const Command c : std::as_const(sent)) {
        if (!notInTheMenu.contains(c))
            QTest::newRow(qPrintable(commandName(c))) << int(c);
    }
}

void TestMenuEntries::everyCommandOnce()
{
    QFETCH(int, command);
    int found = 0;
    for (const MenuEntries::Entry &entry : allEntries())
        found += commandOf(entry) == Command(command) ? 1 : 0;
    QCOMPARE(found, 1);
}

void TestMenuEntries::groupsFollowTheWindow()
{
    // The frame without a caption, the boxes beside the column, the two
    // captioned frames, then what only a key does.
    const QList<MenuEntries::Group> groups = MenuEntries::groups();
    QStringList captions;
    for (const MenuEntries::Group &group : groups)
        captions.append(group.caption);
    QCOMPARE(captions, (QStringList{QString(), QString(), QStringLiteral("text"), QStringLiteral("list"), QString()}));
    QCOMPARE(groups[0].entries.size(), 5);
    QCOMPARE(groups[1].entries.size(), 2);
    QCOMPARE(groups[2].entries.size(), 10);
    QCOMPARE(groups[3].entries.size(), 15);
    QCOMPARE(groups[2].entries.first().control, QStringLiteral("Command29"));
    QCOMPARE(groups[3].entries.last().control, QStringLiteral("Command10"));
}

void TestMenuEntries::entriesSayWhatTheControlsSay()
{
    const QList<MenuEntries::Entry> entries = allEntries();
    const auto entryOf = [&](const QString &control) {
        for (const MenuEntries::Entry &e : entries) {
            if (e.control == control)
                return e;
        }
        return MenuEntries::Entry{};
    };
    // The caption without its padding; a box by the label beside it.
    QCOMPARE(entryOf(QStringLiteral("Command4")).text, QStringLiteral("Edit"));
    QCOMPARE(entryOf(QStringLiteral("Check1")).text, QStringLiteral("mono"));
    QVERIFY(entryOf(QStringLiteral("Check2")).checkable);
    QCOMPARE(entryOf(QStringLiteral("Check2")).text, QStringLiteral("invert"));
    // F8 acts on coming up: the entry sends its going down first.
    for (const MenuEntries::Entry &e : entries) {
        if (e.call.command == Command::HistorySwitch) {
            QCOMPARE(e.pressFirst.command, Command::HistoryKeyDown);
            QCOMPARE(e.keysOf, Command::HistoryKeyDown);
        }
    }
}

QTEST_GUILESS_MAIN(TestMenuEntries)
#include "tst_menuentries.moc"
