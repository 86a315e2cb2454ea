#pragma once

class CommandTable;
class ListSwitcher;

// The rows of the list selector's events, the history key F8 and the name
// button.
void registerListSwitchCommands(CommandTable &table, ListSwitcher &switcher);
