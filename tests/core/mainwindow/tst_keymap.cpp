/*
 * Checks the keyboard map in both directions: from a key event to the command it sends, and from a
 * command back to its keys. Each table row gives a key, its modifiers and the repeat mark to
 * KeyMap::keyDown or KeyMap::keyUp and compares the whole CommandCall, number included. The last
 * table asks KeyMap::keysOf for the keys of a command, where the order of the list counts too. A
 * change to a key usually has to be made in the press or release table and, if its command is
 * listed there, in the reverse one as well.
 */
#include "keymap.h"

#include <QTest>

// Lets a Command be stored as a column of the test tables and fetched again by type.
Q_DECLARE_METATYPE(Command)

namespace QTest {
// Qt Test calls this to print a key when a comparison fails. It gives the key and the modifiers in
// hexadecimal, so Alt+Up reads "1000013+8000000". Qt Test frees the text with delete[], hence the
// copy by qstrdup.
template<>
char *toString(const KeyMap::Key &k)
{
    return qstrdup(QByteArray::number(k.key, 16) + '+' + QByteArray::number(int(k.modifiers), 16));
}
} // namespace QTest

// The keyboard map of the list as a table: a key going down or coming up,
// with its modifiers, and the command it sends.
class TestKeyMap : public QObject
{
    Q_OBJECT

private slots:
    void keyDown_data();
    void keyDown();
    void keyUp_data();
    void keyUp();
    void keysOfACommand_data();
    void keysOfACommand();
};

void TestKeyMap::keyDown_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<Command>("command");

    const auto none = Qt::KeyboardModifiers();
    // The repeat mark defaults to false, since only the row for a held F8 needs it.
    const auto row = [](const char *name, int key, Qt::KeyboardModifiers m, Command c, bool repeat = false) {
        QTest::newRow(name) << key << m << repeat << c;
    };
    row("Left", Qt::Key_Left, none, Command::MoveSelectionQuietly);
    row("Up", Qt::Key_Up, none, Command::MoveSelectionQuietly);
    row("Right", Qt::Key_Right, none, Command::MoveSelectionQuietly);
    row("Down", Qt::Key_Down, none, Command::MoveSelectionQuietly);
    // The keypad mark must not count as a held modifier here, or the arrows of the keypad would
    // send nothing.
    row("keypad Down is still Down", Qt::Key_Down, Qt::KeypadModifier, Command::MoveSelectionQuietly);
    row("Home", Qt::Key_Home, none, Command::MoveSelection);
    row("End", Qt::Key_End, none, Command::MoveSelection);
    row("PageUp", Qt::Key_PageUp, none, Command::MoveSelection);
    row("PageDown", Qt::Key_PageDown, none, Command::MoveSelection);
    row("Space", Qt::Key_Space, none, Command::CopySelected);
    row("Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, Command::CopyUnlabelled);
    // A modifier without a meaning of its own gives None and does not fall back to the plain key.
    // The rows for Ctrl+M, Ctrl+V and Shift+F4 keep the same rule.
    row("Shift+Space", Qt::Key_Space, Qt::ShiftModifier, Command::None);
    row("F", Qt::Key_F, none, Command::FindNew);
    row("G", Qt::Key_G, none, Command::FindAgain);
    row("L", Qt::Key_L, none, Command::LowerCase);
    row("M", Qt::Key_M, none, Command::MixedCase);
    row("Alt+M", Qt::Key_M, Qt::AltModifier, Command::Evaluate);
    row("Ctrl+M", Qt::Key_M, Qt::ControlModifier, Command::None);
    row("U", Qt::Key_U, none, Command::UpperCase);
    row("V", Qt::Key_V, none, Command::Paste);
    row("Ctrl+V", Qt::Key_V, Qt::ControlModifier, Command::None);
    row("F1", Qt::Key_F1, none, Command::Paste);
    row("F2", Qt::Key_F2, none, Command::EditItem);
    row("F3", Qt::Key_F3, none, Command::FindAgainFromList);
    row("F4", Qt::Key_F4, none, Command::OpenRun);
    row("Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, Command::OpenRunElevated);
    row("Ctrl+F finds in every list", Qt::Key_F, Qt::ControlModifier, Command::FindAll);
    // The modifiers must match as a whole: Ctrl+F is a command, but Shift added to it makes it
    // none.
    row("Ctrl+Shift+F", Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, Command::None);
    row("Shift+F4", Qt::Key_F4, Qt::ShiftModifier, Command::None);
    row("F5", Qt::Key_F5, none, Command::ReloadList);
    row("F6", Qt::Key_F6, none, Command::PrintList);
    row("F7", Qt::Key_F7, none, Command::GatherAll);
    // F8 works in two halves: the press sends HistoryKeyDown and the release, in the keyUp table,
    // sends HistorySwitch.
    row("F8", Qt::Key_F8, none, Command::HistoryKeyDown);
    row("F8 held notes its time once", Qt::Key_F8, none, Command::None, true);
    row("F9", Qt::Key_F9, none, Command::ToggleShrink);
    row("F10", Qt::Key_F10, none, Command::SaveSettings);
    row("F11", Qt::Key_F11, none, Command::ShowSavedSettings);
    row("F12", Qt::Key_F12, none, Command::ShowHelp);
    row("Return", Qt::Key_Return, none, Command::TypedItem);
    row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, Command::TypedItem);
    row("Escape", Qt::Key_Escape, none, Command::Escape);
    row("Alt+Up", Qt::Key_Up, Qt::AltModifier, Command::MoveUp);
    row("Alt+Down", Qt::Key_Down, Qt::AltModifier, Command::MoveDown);
    row("Ctrl+Alt+Up", Qt::Key_Up, Qt::AltModifier | Qt::ControlModifier, Command::None);
    row("Q", Qt::Key_Q, none, Command::None);
    // Digits send their command on release, so the press must give None or one stroke would act
    // twice.
    row("a digit goes down quietly", Qt::Key_3, none, Command::None);
    row("Menu opens the command menu", Qt::Key_Menu, none, Command::CommandMenu);
    // The same key without Shift saves the settings, so the modifier has to be looked at before
    // the key is settled.
    row("Shift+F10 opens the command menu", Qt::Key_F10, Qt::ShiftModifier, Command::CommandMenu);
    row("Ctrl+Shift+F10", Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, Command::None);
    row("Shift+F9", Qt::Key_F9, Qt::ShiftModifier, Command::None);
    row("Alt+Menu", Qt::Key_Menu, Qt::AltModifier, Command::None);
    row("Tab is no key of the list", Qt::Key_Tab, none, Command::None);
}

void TestKeyMap::keyDown()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(Command, command);
    // The number is 0 for every press in the table. The parentheses keep the macro from splitting
    // the braces at their comma.
    QCOMPARE(KeyMap::keyDown(key, modifiers, autoRepeat), (CommandCall{command, 0}));
}

void TestKeyMap::keyUp_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("number");

    const auto none = Qt::KeyboardModifiers();
    const auto row = [](const char *name, int key, Qt::KeyboardModifiers m, bool repeat, Command c, int n = 0) {
        QTest::newRow(name) << key << m << repeat << c << n;
    };
    row("F8 switches", Qt::Key_F8, none, false, Command::HistorySwitch);
    // Unlike the digits, F8 ignores modifiers on release, so a press is still completed when Ctrl
    // goes down in between.
    row("F8 with a modifier still switches", Qt::Key_F8, Qt::ControlModifier, false, Command::HistorySwitch);
    row("a repeat is no release", Qt::Key_F8, none, true, Command::None);
    row("digit 1", Qt::Key_1, none, false, Command::SelectWord, 1);
    row("digit 9", Qt::Key_9, none, false, Command::SelectWord, 9);
    // The keypad mark picks another command here, while for the arrows in the keyDown table it
    // changes nothing. The number is still the digit, 7.
    row("keypad 7", Qt::Key_7, Qt::KeypadModifier, false, Command::SelectWordsFrom, 7);
    // Word numbers run from 1 to 9, so 0 picks no word.
    row("digit 0", Qt::Key_0, none, false, Command::None);
    row("Shift+3", Qt::Key_3, Qt::ShiftModifier, false, Command::None);
    row("Alt+3", Qt::Key_3, Qt::AltModifier, false, Command::None);
    row("a letter", Qt::Key_F, none, false, Command::None);
}

void TestKeyMap::keyUp()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(Command, command);
    QFETCH(int, number);
    QCOMPARE(KeyMap::keyUp(key, modifiers, autoRepeat), (CommandCall{command, number}));
}

void TestKeyMap::keysOfACommand_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QList<KeyMap::Key>>("keys");

    const auto none = Qt::KeyboardModifiers();
    using K = KeyMap::Key;
    // Both keys send Paste, and the lists are compared in order, so F1 has to come before V.
    QTest::newRow("Paste: the function key first") << Command::Paste
                                                   << QList<K>{{Qt::Key_F1, none}, {Qt::Key_V, none}};
    QTest::newRow("a key with Alt") << Command::MoveUp << QList<K>{{Qt::Key_Up, Qt::AltModifier}};
    QTest::newRow("alone before Ctrl") << Command::CopySelected << QList<K>{{Qt::Key_Space, none}};
    QTest::newRow("Ctrl") << Command::CopyUnlabelled << QList<K>{{Qt::Key_Space, Qt::ControlModifier}};
    QTest::newRow("the menu's own keys") << Command::CommandMenu
                                         << QList<K>{{Qt::Key_Menu, none}, {Qt::Key_F10, Qt::ShiftModifier}};
    // Return and Enter both send TypedItem on a press, but the reverse lookup gives one of them,
    // and without the keypad mark.
    QTest::newRow("Enter once, not Return too") << Command::TypedItem << QList<K>{{Qt::Key_Enter, none}};
    QTest::newRow("a button without a key") << Command::Erase << QList<K>{};
    // The lookup covers presses only, so the digits, which send SelectWord on release, do not
    // appear.
    QTest::newRow("a key that acts on coming up has none going down") << Command::SelectWord << QList<K>{};
}

void TestKeyMap::keysOfACommand()
{
    QFETCH(Command, command);
    QFETCH(QList<KeyMap::Key>, keys);
    QCOMPARE(KeyMap::keysOf(command), keys);
}

QTEST_GUILESS_MAIN(TestKeyMap)
#include "tst_keymap.moc"
