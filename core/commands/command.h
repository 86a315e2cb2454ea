#pragma once

#include <QObject>
#include <QString>

namespace Commands {
Q_NAMESPACE

// Everything the main window can be asked to do, by a button, a key of the
// list or another event of a window. A key that does what a button does
// names the same command. Each command's name, as written here, is the name
// error reports and tests give it.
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
    // The menu of every command, opened on the list from the keyboard.
    CommandMenu,
    // The events of the main window other than keys and buttons: the invert
    // box (number: ticked), the mono box, the font bar (number: points),
    // drops (text: the dropped text), the layout that the shrink mode
    // selects, a resize (the logic's part, then the window's layout) and a
    // mouse press on the window's background.
    InvertOrder,
    MonoFont,
    FontSize,
    DropOnForm,
    DropOnList,
    ApplyLayout,
    FormResize,
    ResizeLayout,
    FormMouseDown,
    // The option picker's ends: a row accepted (number: the row, -1 for
    // none), or the picker dismissed.
    AcceptOption,
    DismissOptions,
    // The Print List window's events: activated, a font chosen, Print.
    PrintFormActivate,
    PrintFontChange,
    PrintListPrint,
    // The events of the pop-up windows, each run by the one window of its
    // kind that is open: About (activated, its link, its Help button), Help
    // Topics (activated, its About button), Saved Settings (activated), Get
    // Path (activated, a drive chosen, a folder or a file clicked (number:
    // the row), the two save buttons), the Math Evaluator's buttons and Esc
    // and typing in its expression box (text: the box's text), and the
    // variable window's OK (or Enter), Exit (or Esc), typing in its value box
    // (text: the box's text), activation, and closing (the close box, or
    // hidden by anything but the session).
    AboutFormActivate,
    AboutLinkClick,
    AboutShowHelp,
    HelpFormActivate,
    HelpShowAbout,
    SavedSettingsActivate,
    GetPathActivate,
    GetPathDrive,
    GetPathFolder,
    GetPathFile,
    GetPathSaveDir,
    GetPathSaveFile,
    MathEvaluate,
    MathClear,
    MathVocabulary,
    MathTokens,
    MathTrace,
    MathExample,
    MathExit,
    MathCopy,
    MathExpressionTyped,
    MathVariableOk,
    MathVariableExit,
    MathVariableTyped,
    MathVariableActivate,
    MathVariableClosed,
    // The find window over every list: opened (Ctrl+F), typing in its box
    // (text: the box's text), a result row picked with Enter or with
    // Ctrl+Enter (number: the row), and closed (Esc).
    FindAll,
    FindAllTyped,
    FindAllPick,
    FindAllPickAndSwitch,
    FindAllClose,
};
Q_ENUM_NS(Command)

} // namespace Commands

using Command = Commands::Command;

// The command's name as written in the enum ("Paste", "MoveSelection").
QString commandName(Command command);

// A command with its number (the word number of SelectWord and SelectWordsFrom,
// the selector position of SelectList).
struct CommandCall
{
    Command command = Command::None;
    int number = 0;
    // The text a drop brings.
    QString text = QString();

    friend bool operator==(const CommandCall &, const CommandCall &) = default;
};
