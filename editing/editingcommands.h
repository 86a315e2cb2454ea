#pragma once

class CommandTable;
class Desk;
class Intake;
class ItemEdits;

// The rows of the commands that add or remove items: Paste, a typed item,
// Erase and un-erase.
void registerEditingCommands(CommandTable &table, Intake &intake, ItemEdits &edits, Desk &desk);
