#pragma once

#include "command.h"

#include <QList>
#include <QString>

// The command menu of the main window: every command of its buttons, its
// boxes and its keys, grouped as the window groups its controls (the frames
// in their order, the boxes beside them), then the commands that only a key
// sends. The window builds the menu from these groups and shows each
// entry's keys from the key map.
namespace MenuEntries {

struct Entry
{
    // What the entry says: the control's caption, or the key's work.
    QString text;
    // The control the entry clicks, by its name ("Command3", "Check1"); a
    // choice runs the command exactly as a click on the control does.
    QString control;
    // For a command no control sends: the call the key makes, and the call
    // its going down makes first when the key acts on coming up (F8).
    CommandCall call;
    CommandCall pressFirst;
    // Whose keys the entry shows.
    Command keysOf = Command::None;
    // A check box: the entry shows the box's tick.
    bool checkable = false;
};

struct Group
{
    // The frame's caption; empty for a group without one.
    QString caption;
    QList<Entry> entries;
};

QList<Group> groups();

} // namespace MenuEntries
