#pragma once

// Everything the main window can be asked to do, by a button or by a key of
// the list. A key that does what a button does names the same command.
enum class Command {
    None,
    // The list moves its selection itself; the move puts the row on the clipboard.
    MoveSelection,
    // The list moves its selection itself; the move only records the selection.
    MoveSelectionQuietly,
    CopySelected,
    CopyUnlabelled,
    Top,
    Bottom,
    Paste,
    Erase,
    EditList,
    EditItem,
    UpperCase,
    MixedCase,
    LowerCase,
    Trim,
    Clean,
    Squeeze,
    Indent,
    AltSlash,
    Wrap,
    Unwrap,
    OpenRun,
    OpenRunElevated,
    FindNew,
    FindAgain,
    FindAgainFromList,
    Compare,
    Gather,
    GatherAll,
    SplitPaste,
    GetPath,
    Word2Plus,
    Word3Plus,
    SelectWord,
    SelectWordsFrom,
    MoveUp,
    MoveDown,
    MergePrior,
    MergeNext,
    NameList,
    Sort,
    UnErase,
    Evaluate,
    ReloadList,
    PrintList,
    HistoryKeyDown,
    HistorySwitch,
    ToggleShrink,
    SaveSettings,
    ShowSavedSettings,
    ShowHelp,
    ShowAbout,
    SelectList,
    // Up or Down going down in the list selector, and any key coming up there.
    SelectorArrowKey,
    SelectorKeyUp,
    TypedItem,
    Escape,
};

// A command with its number (the word number of SelectWord and SelectWordsFrom,
// the selector position of SelectList).
struct CommandCall
{
    Command command = Command::None;
    int number = 0;

    friend bool operator==(const CommandCall &, const CommandCall &) = default;
};
