#include "movefindcommands.h"

#include "commandtable.h"
#include "findcompare.h"
#include "movemerge.h"

void registerMoveAndFindCommands(CommandTable &table, MoveMerge &moves, FindCompare &finder)
{
    table.add(Command::MoveUp, {QStringLiteral("Command15_Click"), true,
                                [&moves](const CommandCall &) { moves.moveUp(); }});
    table.add(Command::MoveDown, {QStringLiteral("Command16_Click"), true,
                                  [&moves](const CommandCall &) { moves.moveDown(); }});
    table.add(Command::MergePrior, {QStringLiteral("Command17_Click"), true,
                                    [&moves](const CommandCall &) { moves.mergePrior(); }});
    table.add(Command::MergeNext, {QStringLiteral("Command18_Click"), true,
                                   [&moves](const CommandCall &) { moves.mergeNext(); }});
    // The find button and F ask for a new text; G and F3 search again. The
    // list has the focus already for F and G.
    table.add(Command::FindNew, {QString(), true, [&finder](const CommandCall &) { finder.find_string(false); }});
    table.add(Command::FindAgain, {QString(), false, [&finder](const CommandCall &) { finder.find_string(true); }});
    table.add(Command::FindAgainFromList, {QString(), true,
                                           [&finder](const CommandCall &) { finder.find_string(true); }});
    table.add(Command::Compare, {QStringLiteral("Command11_Click"), true,
                                 [&finder](const CommandCall &) { finder.compare(); }});
}
