#include "listswitchcommands.h"

#include "commandtable.h"
#include "listswitcher.h"

void registerListSwitchCommands(CommandTable &table, ListSwitcher &switcher)
{
    table.add(Command::SelectList,
              {.errorContext = QStringLiteral("Combo1_Click"),
               .returnsFocusFirst = true,
               .handler = [&switcher](const CommandCall &call) { switcher.selectList(call.number); }});
    table.add(Command::SelectorArrowKey, {.handler = [&switcher](const CommandCall &) { switcher.selectorArrowKey(); }});
    table.add(Command::SelectorKeyUp, {.handler = [&switcher](const CommandCall &) { switcher.selectorKeyUp(); }});
    // The key map passes no repeats of a held F8 on; the switcher would
    // ignore them as well.
    table.add(Command::HistoryKeyDown,
              {.errorContext = QStringLiteral("historySwitch"),
               .handler = [&switcher](const CommandCall &) { switcher.historyKeyDown(); }});
    table.add(Command::HistorySwitch,
              {.errorContext = QStringLiteral("historySwitch"),
               .handler = [&switcher](const CommandCall &) { switcher.historyKeyUp(false); }});
    // The focus goes back once the input box has closed.
    table.add(Command::NameList,
              {.errorContext = QStringLiteral("Command19_Click"),
               .handler = [&switcher](const CommandCall &) { switcher.nameList(); }});
}
