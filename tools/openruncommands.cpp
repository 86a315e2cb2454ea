#include "openruncommands.h"

#include "commandtable.h"
#include "openrun.h"

void registerOpenRunCommands(CommandTable &table, OpenRun &openRun)
{
    table.add(Command::OpenRun, {QStringLiteral("Command6_Click"), true,
                                 [&openRun](const CommandCall &) { openRun.openRun(); }});
    table.add(Command::OpenRunElevated, {QStringLiteral("Command6_Click"), true,
                                         [&openRun](const CommandCall &) { openRun.openRunElevated(); }});
    table.add(Command::CopyUnlabelled, {QStringLiteral("List1_KeyDown"), false,
                                        [&openRun](const CommandCall &) { openRun.copyUnlabelled(); }});
}
