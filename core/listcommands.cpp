#include "listcommands.h"

#include "apperror.h"
#include "commandtable.h"
#include "guarded.h"
#include "liststore.h"
#include "settings.h"
#include "shell.h"
#include "windowstate.h"

void registerListCommands(CommandTable &table, ListStore &list, WindowState &window, Settings &settings,
                          ErrorReport &errors, Shell &shell)
{
    // The list has moved its selection to the row `number` itself; a click or
    // a move by Home, End, PageUp or PageDown also copies that row.
    const auto select = [&list, &errors](bool copies) {
        return [&list, &errors, copies](const CommandCall &call) {
            guarded(errors, false, [&] {
                list.recordSelection(call.number);
                if (copies)
                    list.listProcess(list.currentItem(), ListOp::CopyToClipboard);
            });
        };
    };
    table.add(Command::MoveSelection, {QStringLiteral("List1_Click"), false, select(true)});
    table.add(Command::MoveSelectionQuietly, {QStringLiteral("List1_Click"), false, select(false)});

    table.add(Command::CopySelected, {QString(), false, [&list](const CommandCall &) {
                  list.listProcess(list.currentItem(), ListOp::CopyToClipboard);
              }});
    table.add(Command::Top, {QStringLiteral("Command1_Click"), true, [&list](const CommandCall &) {
                  list.setCurrentItem(list.invertOrder() ? -1 : 0);
                  list.listProcess(list.currentItem(), ListOp::Load);
              }});
    table.add(Command::Bottom, {QStringLiteral("Command2_Click"), true, [&list](const CommandCall &) {
                  list.setCurrentItem(list.invertOrder() ? 0 : -1);
                  list.listProcess(list.currentItem(), ListOp::Load);
              }});
    table.add(Command::ReloadList, {QString(), true, [&list](const CommandCall &) {
                  list.openListFiles();
                  list.listProcess(list.currentItem(), ListOp::Load);
              }});
    table.add(Command::EditList, {QStringLiteral("Command4_Click"), true, [&list, &errors, &shell](const CommandCall &) {
                  guarded(errors, false, [&] {
                      // The desktop's text editor opens the file; the program goes on at
                      // once and the timer reloads the list when the file is saved.
                      const int result = shell.shellExecute(
                          {QStringLiteral("open"), list.listPath(), QString(), QString(), Shell::showNormal});
                      if (!Shell::succeeded(result))
                          throw AppError(31, QStringLiteral("No program is set to open the list file"));
                  });
              }});
    table.add(Command::ToggleShrink, {QString(), true, [&window](const CommandCall &) {
                  window.setShrinkMode(!window.shrinkMode());
              }});
    table.add(Command::SaveSettings, {QStringLiteral("saveSettings"), false, [&settings, &errors](const CommandCall &) {
                  guarded(errors, false, [&] { settings.saveSettings(); });
              }});
}
