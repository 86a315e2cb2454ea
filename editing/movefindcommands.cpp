#include "movefindcommands.h"

#include "commandtable.h"
#include "findcompare.h"
#include "movemerge.h"

void registerMoveAndFindCommands(CommandTable &table, MoveMerge &moves, FindCompare &finder)
{
    table.add(Command::MoveUp,
              {.errorContext = QStringLiteral("Command15_Click"),
               .returnsFocusFirst = true,
               .handler = [&moves](const CommandCall &) { moves.moveUp(); }});
    table.add(Command::MoveDown,
              {.errorContext = QStringLiteral("Command16_Click"),
               .returnsFocusFirst = true,
               .handler = [&moves](const CommandCall &) { moves.moveDown(); }});
    table.add(Command::MergePrior,
              {.errorContext = QStringLiteral("Command17_Click"),
               .returnsFocusFirst = true,
               .handler = [&moves](const CommandCall &) { moves.mergePrior(); }});
    table.add(Command::MergeNext,
              {.errorContext = QStringLiteral("Command18_Click"),
               .returnsFocusFirst = true,
               .handler = [&moves](const CommandCall &) { moves.mergeNext(); }});
    // The find button and F ask for a new text; G and F3 search again. The
    // list has the focus already for F and G.
    table.add(Command::FindNew,
              {.returnsFocusFirst = true, .handler = [&finder](const CommandCall &) { finder.find_string(false); }});
    table.add(Command::FindAgain, {.handler = [&finder](const CommandCall &) { finder.find_string(true); }});
    table.add(Command::FindAgainFromList,
              {.returnsFocusFirst = true, .handler = [&finder](const CommandCall &) { finder.find_string(true); }});
    table.add(Command::Compare,
              {.errorContext = QStringLiteral("Command11_Click"),
               .returnsFocusFirst = true,
               .handler = [&finder](const CommandCall &) { finder.compare(); }});
}
