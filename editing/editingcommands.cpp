#include "editingcommands.h"

#include "commandtable.h"
#include "desk.h"
#include "intake.h"
#include "itemedits.h"

void registerEditingCommands(CommandTable &table, Intake &intake, ItemEdits &edits, Desk &desk)
{
    table.add(Command::Paste,
              {.errorContext = QStringLiteral("Command3_Click"),
               .returnsFocusFirst = true,
               .handler = [&intake](const CommandCall &) { intake.Paste(); }});
    // The focus goes back once the item input box has closed.
    table.add(Command::TypedItem, {.handler = [&intake, &desk](const CommandCall &) {
                  intake.typedItem();
                  desk.Return_Focus_To_List();
              }});
    // Text dropped on the window's background or on the list.
    table.add(Command::DropOnForm,
              {.errorContext = QStringLiteral("Form_OLEDragDrop"),
               .handler = [&intake](const CommandCall &call) { intake.drop(call.text); }});
    table.add(Command::DropOnList,
              {.errorContext = QStringLiteral("List1_OLEDragDrop"),
               .handler = [&intake](const CommandCall &call) { intake.drop(call.text); }});
    table.add(Command::Erase,
              {.errorContext = QStringLiteral("Command5_Click"),
               .returnsFocusFirst = true,
               .handler = [&edits](const CommandCall &) { edits.eraseSelected(); }});
    table.add(Command::UnErase,
              {.errorContext = QStringLiteral("Command10_Click"),
               .returnsFocusFirst = true,
               .handler = [&edits](const CommandCall &) { edits.unErase(); }});
}
