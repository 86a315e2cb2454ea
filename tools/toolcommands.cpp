#include "toolcommands.h"

#include "commandtable.h"
#include "gathersplitcommands.h"
#include "optionpicker.h"
#include "pendingop.h"
#include "resultrouting.h"
#include "sortcommand.h"
#include "texttools.h"
#include "wordselection.h"

namespace {

// The transforms, wrap and unwrap.
void addTextRows(CommandTable &table, TextTools &text)
{
    // The transforms name no procedure of their own; the text functions name themselves.
    const struct
    {
        Command command;
        Transform transform;
    } transforms[] = {
        {Command::UpperCase, Transform::UpperCase}, {Command::MixedCase, Transform::MixedCase},
        {Command::LowerCase, Transform::LowerCase}, {Command::Trim, Transform::Trim},
        {Command::Clean, Transform::Clean},         {Command::Squeeze, Transform::Squeeze},
        {Command::Indent, Transform::Indent},       {Command::AltSlash, Transform::AltSlash},
    };
    for (const auto &row : transforms) {
        const Transform transform = row.transform;
        table.add(row.command, {.returnsFocusFirst = true, .handler = [&text, transform](const CommandCall &) {
                                    text.transform(transform);
                                }});
    }
    table.add(Command::Wrap, {.returnsFocusFirst = true, .handler = [&text](const CommandCall &) { text.wrap(); }});
    table.add(Command::Unwrap, {.returnsFocusFirst = true, .handler = [&text](const CommandCall &) { text.unwrap(); }});
}

// Gather, split paste and the word selections.
void addGatherAndWordRows(CommandTable &table, GatherSplitCommands &gatherSplit, WordSelection &words)
{
    table.add(Command::Gather,
              {.returnsFocusFirst = true, .handler = [&gatherSplit](const CommandCall &) { gatherSplit.gather(); }});
    table.add(Command::GatherAll, {.handler = [&gatherSplit](const CommandCall &) { gatherSplit.gatherAll(); }});
    table.add(Command::SplitPaste, {.returnsFocusFirst = true, .handler = [&gatherSplit](const CommandCall &) {
                                        gatherSplit.splitPasteButton();
                                    }});

    table.add(Command::SelectWord, {.returnsFocusFirst = true, .handler = [&words](const CommandCall &call) {
                                        words.selectWord(call.number);
                                    }});
    table.add(Command::SelectWordsFrom, {.returnsFocusFirst = true, .handler = [&words](const CommandCall &call) {
                                             words.selectWordsFrom(call.number);
                                         }});
    table.add(Command::Word2Plus,
              {.returnsFocusFirst = true, .handler = [&words](const CommandCall &) { words.selectWordsFrom(2); }});
    table.add(Command::Word3Plus,
              {.returnsFocusFirst = true, .handler = [&words](const CommandCall &) { words.selectWordsFrom(3); }});
}

// The option picker's ends and the operations that wait for its answer.
void addPickerRows(CommandTable &table, const ToolCommandParts &parts)
{
    OptionPicker &picker = parts.picker;
    TextTools &text = parts.text;
    GatherSplitCommands &gatherSplit = parts.gatherSplit;
    // The picker's window ends with a row accepted or without one.
    table.add(Command::AcceptOption,
              {.handler = [&picker](const CommandCall &call) { picker.acceptPicker(call.number); }});
    table.add(Command::DismissOptions, {.handler = [&picker](const CommandCall &) { picker.closePicker(); }});
    picker.addOperation(QStringLiteral("wrap"), [&text](int row) { text.applyWrap(row); });
    picker.addOperation(QStringLiteral("gather"), [&gatherSplit](int row) { gatherSplit.gatherItems(row); });
    picker.addOperation(QStringLiteral("splitPaste"), [&gatherSplit](int row) { gatherSplit.splitPaste(row); });
    parts.pending.setRowClickTaker([&gatherSplit] { return gatherSplit.rowClicked(); });
}

} // namespace

void registerToolCommands(CommandTable &table, const ToolCommandParts &parts)
{
    ResultRouting &routing = parts.routing;
    SortCommand &sort = parts.sort;
    PendingOp &pending = parts.pending;

    table.add(Command::EditItem,
              {.errorContext = QStringLiteral("List1_DblClick"),
               .handler = [&routing](const CommandCall &) { routing.editItem(); }});
    addTextRows(table, parts.text);
    addGatherAndWordRows(table, parts.gatherSplit, parts.words);
    table.add(Command::Sort,
              {.errorContext = QStringLiteral("Command9_Click"),
               .returnsFocusFirst = true,
               .handler = [&sort](const CommandCall &) { sort.sort(); }});

    // Esc in the main window or on the timed pop-up: nothing waits any more.
    table.add(Command::Escape, {.handler = [&pending](const CommandCall &) { pending.clear(); }});
    addPickerRows(table, parts);
}
