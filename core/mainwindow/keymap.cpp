#include "keymap.h"

namespace {

enum class Held { None, Alt, Ctrl, Other };

Held heldModifier(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    if (m == Qt::NoModifier)
        return Held::None;
    if (m == Qt::AltModifier)
        return Held::Alt;
    if (m == Qt::ControlModifier)
        return Held::Ctrl;
    return Held::Other;
}

CommandCall withAlt(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return {Command::MoveUp};
    case Qt::Key_Down:
        return {Command::MoveDown};
    case Qt::Key_M:
        return {Command::Evaluate};
    default:
        return {};
    }
}

CommandCall withCtrl(int key)
{
    switch (key) {
    case Qt::Key_Space:
        return {Command::CopyUnlabelled};
    case Qt::Key_F4:
        return {Command::OpenRunElevated};
    case Qt::Key_F:
        return {Command::FindAll};
    default:
        return {};
    }
}

CommandCall alone(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return {Command::MoveSelectionQuietly};
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return {Command::MoveSelection};
    case Qt::Key_Space:
        return {Command::CopySelected};
    case Qt::Key_F:
        return {Command::FindNew};
    case Qt::Key_G:
        return {Command::FindAgain};
    case Qt::Key_L:
        return {Command::LowerCase};
    case Qt::Key_M:
        return {Command::MixedCase};
    case Qt::Key_U:
        return {Command::UpperCase};
    case Qt::Key_V:
    case Qt::Key_F1:
        return {Command::Paste};
    case Qt::Key_F2:
        return {Command::EditItem};
    case Qt::Key_F3:
        return {Command::FindAgainFromList};
    case Qt::Key_F4:
        return {Command::OpenRun};
    case Qt::Key_F5:
        return {Command::ReloadList};
    case Qt::Key_F6:
        return {Command::PrintList};
    case Qt::Key_F7:
        return {Command::GatherAll};
    case Qt::Key_F8:
        return {Command::HistoryKeyDown};
    case Qt::Key_F9:
        return {Command::ToggleShrink};
    case Qt::Key_F10:
        return {Command::SaveSettings};
    case Qt::Key_F11:
        return {Command::ShowSavedSettings};
    case Qt::Key_F12:
        return {Command::ShowHelp};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {Command::TypedItem};
    case Qt::Key_Escape:
        return {Command::Escape};
    case Qt::Key_Menu:
        return {Command::CommandMenu};
    default:
        return {};
    }
}

} // namespace

CommandCall KeyMap::keyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (autoRepeat && key == Qt::Key_F8)
        return {};
    switch (heldModifier(modifiers)) {
    case Held::None:
        return alone(key);
    case Held::Alt:
        return withAlt(key);
    case Held::Ctrl:
        return withCtrl(key);
    case Held::Other:
        // The desktop's other key for a context menu.
        if (key == Qt::Key_F10 && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier)
            return {Command::CommandMenu};
        break;
    }
    return {};
}

QList<KeyMap::Key> KeyMap::keysOf(Command command)
{
    // The keys a user names, in the order a menu shows them: alone, then
    // with Alt, with Ctrl and with Shift; the function keys, the letters,
    // then the rest.
    QList<int> keys;
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
        keys.append(k);
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.append(k);
    keys.append({Qt::Key_Space, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                 Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Menu});
    const Qt::KeyboardModifiers held[] = {Qt::NoModifier, Qt::AltModifier, Qt::ControlModifier,
                                          Qt::ShiftModifier};
    QList<Key> found;
    for (const Qt::KeyboardModifiers m : held) {
        for (const int key : keys) {
            if (keyDown(key, m).command == command)
                found.append({key, m});
        }
    }
    return found;
}

CommandCall KeyMap::keyUp(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (autoRepeat)
        return {};
    if (key == Qt::Key_F8)
        return {Command::HistorySwitch};
    if (heldModifier(modifiers) != Held::None || key < Qt::Key_1 || key > Qt::Key_9)
        return {};
    const int n = key - Qt::Key_0;
    if (modifiers & Qt::KeypadModifier)
        return {Command::SelectWordsFrom, n};
    return {Command::SelectWord, n};
}
