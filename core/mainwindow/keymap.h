#pragma once

#include "command.h"

#include <QList>
#include <Qt>

// The keyboard map of the list. Alt and Ctrl mean that modifier alone; a key
// listed without a modifier acts only when none is held; every other
// combination does nothing. The keypad flag is not a modifier here: it only
// tells the keypad's digits from the main keyboard's.
namespace KeyMap {

// What a key going down does. A held F8 notes its time only once.
CommandCall keyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false);

// What a key coming up does. Repeats of a held key do not count as releases.
CommandCall keyUp(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

// A key with the modifiers held with it.
struct Key
{
    int key;
    Qt::KeyboardModifiers modifiers;
    friend bool operator==(const Key &, const Key &) = default;
};

// The keys whose going down sends `command`: alone first, then with Alt,
// Ctrl and Shift; within each the function keys, the letters, the others.
QList<Key> keysOf(Command command);

} // namespace KeyMap
