#include "app.h"

#include "desk.h"
#include "editingcommands.h"
#include "listcommands.h"
#include "listswitchcommands.h"
#include "movefindcommands.h"
#include "openruncommands.h"
#include "printlist.h"
#include "qtprinter.h"
#include "toolcommands.h"

App::App(Services s)
    : m_shell(s.shell),
      m_errors(s.desk),
      m_feedback(s.clipboard, s.desk, m_errors, m_window),
      m_list(m_folders, m_lists, s.files, s.clipboard, s.desk, m_errors, m_feedback, m_grace),
      m_capture(m_folders, m_errors, m_feedback, m_list),
      m_settings(m_folders, s.files, s.desk, m_errors, m_feedback, m_list, m_lists, m_window, m_capture),
      m_startup(m_folders, m_errors, s.desk, m_feedback, m_list, m_lists, m_settings, m_window),
      m_copies(m_errors, s.desk, m_feedback, m_list),
      m_tictoc(m_errors, s.desk, m_feedback, m_list, m_grace, m_copies, m_recentAppends),
      m_text(m_errors, s.desk, m_feedback),
      m_intake(m_errors, s.desk, s.clipboard, m_feedback, m_list, m_text, m_recentAppends),
      m_edits(m_errors, s.desk, m_feedback, m_list, m_text, m_intake),
      m_moves(m_list, m_edits, m_feedback),
      m_finder(m_list, s.desk, m_feedback, m_errors),
      m_switcher(m_lists, m_list, m_settings, m_feedback, m_errors, s.desk, s.clock),
      m_findAll(m_folders, m_lists, m_list, s.clipboard, m_feedback, m_switcher),
      m_routing(m_errors, s.desk, s.clipboard, m_feedback, m_list, m_edits),
      m_picker(m_errors, s.desk, m_pending, m_window),
      m_textTools(m_errors, s.clipboard, m_feedback, m_list, m_intake, m_routing, m_pending, m_picker),
      m_gatherSplit(m_errors, s.desk, s.clipboard, s.clock, m_feedback, m_list, m_intake, m_text, m_pending, m_picker),
      m_words(s.clipboard, m_feedback, m_list),
      m_sort(s.desk, m_list),
      m_math(m_mathEvaluator, s.clipboard, s.desk, m_feedback, m_errors),
      m_openRun(m_list, s.shell, s.files, s.clock, s.clipboard, m_feedback, m_errors),
      m_getPath(m_intake, s.desk, m_errors),
      m_runner(m_commands, m_errors, s.desk),
      m_announcer(m_feedback, m_list, m_lists),
      m_ownPrinter(s.printer ? nullptr : std::make_unique<QtPrinter>([this] {
          return PrintList::printoutPath(m_list.listPath(), PrintList::documentsFolder());
      })),
      m_printer(s.printer ? s.printer : m_ownPrinter.get())
{
    m_capture.setCommandRunning([this] { return m_runner.running(); });
    m_list.setRewriteWatch([this](QByteArrayView before, const ByteSlices &after) {
        return m_recentAppends.watchRewrite(m_list.listPath(), before, after);
    });
    registerListCommands(m_commands, m_list, m_window, m_settings, m_errors, m_feedback, s.shell, m_pending);
    registerEditingCommands(m_commands, m_intake, m_edits, s.desk);
    registerToolCommands(m_commands, {m_routing, m_textTools, m_gatherSplit, m_words, m_sort, m_pending, m_picker});
    registerMoveAndFindCommands(m_commands, m_moves, m_finder);
    registerListSwitchCommands(m_commands, m_switcher);
    registerOpenRunCommands(m_commands, m_openRun);

    m_runner.setBeforeEachCommand([this] {
        if (!m_list.listPath().isEmpty())
            m_grace.waitFor(m_list.listPath());
    });
    m_runner.setCommandWatch([this](const CommandCall &call) { m_announcer.commandStarting(call); },
                             [this](const CommandCall &call) { m_announcer.commandEnded(call); });
    Desk &desk = s.desk;
    m_tictoc.setEditInProgress([this, &desk] {
        return m_runner.running() || !m_pending.name().isEmpty() || desk.itemInputBoxVisible();
    });
}
