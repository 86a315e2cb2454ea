#include "openruncommands.h"

#include "commandtable.h"
#include "openrun.h"

void registerOpenRunCommands(CommandTable &table, OpenRun &openRun)
{
    table.add(Command::OpenRun,
              {.errorContext = QStringLiteral("Command6_Click"),
               .returnsFocusFirst = true,
               .handler = [&openRun](const CommandCall &) { openRun.openRun(); }});
    table.add(Command::OpenRunElevated,
              {.errorContext = QStringLiteral("Command6_Click"),
               .returnsFocusFirst = true,
               .handler = [&openRun](const CommandCall &) { openRun.openRunElevated(); }});
    table.add(Command::CopyUnlabelled,
              {.errorContext = QStringLiteral("List1_KeyDown"),
               .handler = [&openRun](const CommandCall &) { openRun.copyUnlabelled(); }});
}
