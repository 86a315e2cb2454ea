#include "listcommands.h"

#include "commandtable.h"
#include "feedback.h"
#include "guarded.h"
#include "liststore.h"
#include "pendingop.h"
#include "settings.h"
#include "shell.h"
#include "windowstate.h"

#include <memory>

namespace {

// Selecting and copying a row, Top, Bottom, the invert box and the reload.
void addSelectionRows(CommandTable &table, ListStore &list, ErrorReport &errors, PendingOp &pending)
{
    // The list has moved its selection to the row `number` itself; a click or
    // a move by Home, End, PageUp or PageDown also copies that row, unless a
    // gather waiting for its last item takes the click.
    const auto select = [&list, &errors, &pending](bool copies) {
        return [&list, &errors, &pending, copies](const CommandCall &call) {
            guarded(errors, false, [&] {
                list.recordSelection(call.number);
                if (copies && !pending.takeRowClick())
                    list.copySelected();
            });
        };
    };
    table.add(Command::MoveSelection, {.errorContext = QStringLiteral("List1_Click"), .handler = select(true)});
    table.add(Command::MoveSelectionQuietly, {.errorContext = QStringLiteral("List1_Click"), .handler = select(false)});

    table.add(Command::CopySelected, {.handler = [&list](const CommandCall &) { list.copySelected(); }});
    table.add(Command::Top,
              {.errorContext = QStringLiteral("Command1_Click"),
               .returnsFocusFirst = true,
               .handler = [&list](const CommandCall &) { list.reload(list.invertOrder() ? -1 : 0); }});
    table.add(Command::Bottom,
              {.errorContext = QStringLiteral("Command2_Click"),
               .returnsFocusFirst = true,
               .handler = [&list](const CommandCall &) { list.reload(list.invertOrder() ? 0 : -1); }});
    // The invert box: the list shown the other way round, the same item selected.
    table.add(Command::InvertOrder,
              {.errorContext = QStringLiteral("Check2_Click"),
               .returnsFocusFirst = true,
               .handler = [&list](const CommandCall &call) {
                   list.setInvertOrder(call.number != 0);
                   list.listProcess(list.currentItem(), ListOp::Load);
               }});
    table.add(Command::ReloadList, {.returnsFocusFirst = true, .handler = [&list](const CommandCall &) {
                                        list.openListFiles();
                                        list.reload(list.currentItem());
                                    }});
}

// The Edit button: the list file in a text editor.
void addEditListRow(CommandTable &table, ListStore &list, ErrorReport &errors, Feedback &feedback, Shell &shell)
{
    // Lives as long as the rows: an answer that comes after the table is gone
    // finds nobody to tell.
    const auto rowsStand = std::make_shared<bool>(true);
    table.add(Command::EditList,
              {.errorContext = QStringLiteral("Command4_Click"),
               .returnsFocusFirst = true,
               .handler = [&list, &errors, &feedback, &shell, rowsStand](const CommandCall &) {
                   // A text editor opens the file while the program goes on; the
                   // timer reloads the list when the file is saved. When nothing
                   // could open it, the user is told, with the code.
                   const std::weak_ptr<bool> stand = rowsStand;
                   shell.editTextFile(list.listPath(), [stand, &errors, &feedback](int code) {
                       if (stand.expired())
                           return;
                       errors.setErrorContext(QStringLiteral("Command4_Click"));
                       guarded(errors, false, [&] {
                           QString text = QStringLiteral("Unable to open \n(code %1)").arg(code);
                           // No handler and no editor anywhere: say how to name one.
                           if (code == Shell::noAssociation)
                               text += QStringLiteral("\nno text editor found: set VISUAL to one, as in VISUAL=gedit");
                           feedback.timed_msg(text);
                       });
                   });
               }});
}

// A mouse press, a resize, the compact layout and saving the settings.
void addWindowRows(CommandTable &table, WindowState &window, Settings &settings, ErrorReport &errors,
                   PendingOp &pending)
{
    // A mouse press on the main window's background and a resize of it end
    // what waits; the window's own rows do the rest.
    table.add(Command::FormMouseDown,
              {.errorContext = QStringLiteral("Form_MouseDown"),
               .handler = [&pending](const CommandCall &) { pending.clear(); }});
    table.add(Command::FormResize,
              {.errorContext = QStringLiteral("Form_Resize"),
               .handler = [&pending](const CommandCall &) { pending.clear(); }});
    // The layout change clears what waits here; the window applies the layout
    // (ApplyLayout) when the mode changes.
    table.add(Command::ToggleShrink, {.returnsFocusFirst = true, .handler = [&window, &pending](const CommandCall &) {
                                          pending.clear();
                                          window.setShrinkMode(!window.shrinkMode());
                                      }});
    table.add(Command::SaveSettings,
              {.errorContext = QStringLiteral("saveSettings"), .handler = [&settings, &errors](const CommandCall &) {
                   guarded(errors, false, [&] { settings.saveSettings(); });
               }});
}

} // namespace

void registerListCommands(CommandTable &table, ListStore &list, WindowState &window, Settings &settings,
                          ErrorReport &errors, Feedback &feedback, Shell &shell, PendingOp &pending)
{
    addSelectionRows(table, list, errors, pending);
    addEditListRow(table, list, errors, feedback, shell);
    addWindowRows(table, window, settings, errors, pending);
}
