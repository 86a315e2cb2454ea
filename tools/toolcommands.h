#pragma once

class CommandTable;
class ResultRouting;

// The rows of the commands of the text tools; for now the edit of the
// selected item, which ends in the result routing.
void registerToolCommands(CommandTable &table, ResultRouting &routing);
