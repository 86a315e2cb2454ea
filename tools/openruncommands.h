#pragma once

class CommandTable;
class OpenRun;

// The rows of open/run: the button "open / run" and F4, Ctrl+F4 for an
// elevated start, and Ctrl+Space's copy of the item without its label.
void registerOpenRunCommands(CommandTable &table, OpenRun &openRun);
