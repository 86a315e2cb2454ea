#pragma once

class CommandTable;
class GatherSplitCommands;
class OptionPicker;
class PendingOp;
class ResultRouting;
class SortCommand;
class TextTools;
class WordSelection;

// The text tools' objects, for their rows of the command table.
struct ToolCommandParts
{
    ResultRouting &routing;
    TextTools &text;
    GatherSplitCommands &gatherSplit;
    WordSelection &words;
    SortCommand &sort;
    PendingOp &pending;
    OptionPicker &picker;
};

// The rows of the commands of the text tools: the edit of the selected item,
// the transforms, wrap and unwrap, gather and split paste, word selection,
// sort and Esc; and the operations the option picker starts.
void registerToolCommands(CommandTable &table, const ToolCommandParts &parts);
