#include "toolcommands.h"

#include "commandtable.h"
#include "resultrouting.h"

void registerToolCommands(CommandTable &table, ResultRouting &routing)
{
    table.add(Command::EditItem, {QStringLiteral("List1_DblClick"), false,
                                  [&routing](const CommandCall &) { routing.editItem(); }});
}
