/*
 * Carries out each change of list in the same order: the history is worked out from the number
 * still current, then the number and the selector are set, and last the files are opened and the
 * rows reloaded. Selector choices and jumps to an item push the list being left through
 * stack_old_list(), while the history key takes its new history ready-made from HistoryRules. The
 * arrow-key flag lasts from an arrow press to the next choice or key release.
 */
#include "listswitcher.h"

#include "apperror.h"
#include "clock.h"
#include "desk.h"
#include "errorreport.h"
#include "feedback.h"
#include "guarded.h"
#include "historyrules.h"
#include "listselection.h"
#include "liststore.h"
#include "settings.h"
#include "textrules.h"

ListSwitcher::ListSwitcher(ListSelection &lists, ListStore &list, Settings &settings, Feedback &feedback,
                           ErrorReport &errors, Desk &desk, Clock &clock)
    : m_lists(lists), m_list(list), m_settings(settings), m_feedback(feedback), m_errors(errors), m_desk(desk),
      m_clock(clock)
{
}

void ListSwitcher::selectList(int position)
{
    if (m_comboArrowKey) {
        // Up and Down only move through the selector's entries.
        m_comboArrowKey = false;
        m_lists.setSelectorPosition(m_lists.listNumber());
        return;
    }
    // A position out of range falls back to the first list here, whereas switchToItem() ignores
    // it.
    if (position < 0 || position > ListSelection::listCount - 1)
        position = 0;
    // Set before the test for the current list, so that a corrected position shows even when no
    // switch follows.
    m_lists.setSelectorPosition(position);
    if (position == m_lists.listNumber())
        return;
    // Must come before setListNumber(), which overwrites the number of the list being left.
    stack_old_list(m_lists.listNumber(), qint16(position));
    m_lists.setListNumber(qint16(position));
    openCurrentList();
}

void ListSwitcher::switchToItem(int position, qint16 item)
{
    if (position < 0 || position > ListSelection::listCount - 1)
        return;
    if (position != m_lists.listNumber()) {
        stack_old_list(m_lists.listNumber(), qint16(position));
        m_lists.setListNumber(qint16(position));
        m_lists.setSelectorPosition(position);
        m_list.openListFiles();
    }
    // Runs for the current list too, where nothing is reopened and just the selected item changes.
    m_list.reload(item);
}

void ListSwitcher::selectorArrowKey()
{
    m_comboArrowKey = true;
}

void ListSwitcher::selectorKeyUp()
{
    // An arrow key's own choice has come by now; when it could not move (on
    // the first or last entry) the flag must not swallow the next real choice.
    m_comboArrowKey = false;
    m_lists.setSelectorPosition(m_lists.listNumber());
    m_desk.Return_Focus_To_List();
}

// A broken history does not stop the switch: the callers get no result and go on to open the
// entered list.
void ListSwitcher::stack_old_list(qint16 old, qint16 entered)
{
    const HistoryRules::Stacked stacked = HistoryRules::stack_old_list(m_lists.listHistory(), old, entered);
    if (stacked.broken) {
        m_errors.setErrorContext(QStringLiteral("stack_old_list"));
        m_errors.reportError(AppError(5, QStringLiteral("List history broken: the list being left is already in it")),
                             false);
        return;
    }
    m_lists.setListHistory(stacked.history);
}

void ListSwitcher::historyKeyDown()
{
    if (m_lists.listHistory()[0] == -1)
        return;
    m_historyKey.press(m_clock.timeOfDay());
}

void ListSwitcher::historyKeyUp(bool autoRepeat)
{
    if (m_lists.listHistory()[0] == -1)
        return;
    // A repeat's release gives nothing and leaves the press time standing, so the hold goes on.
    const std::optional<double> held = m_historyKey.release(m_clock.timeOfDay(), autoRepeat);
    if (!held)
        return;
    // On list 5 with history {2, 8, -1}, a hold of 0.6 s opens 8 and leaves {5, 2, -1}; a hold of
    // 1 s does the same, as the third place is empty.
    const HistoryRules::Switched to =
        HistoryRules::historySwitch(m_lists.listNumber(), m_lists.listHistory(), *held);
    m_lists.setListNumber(to.listNumber);
    m_lists.setListHistory(to.history);
    m_lists.setSelectorPosition(to.listNumber);
    openCurrentList();
}

void ListSwitcher::nameList()
{
    const qint16 k = m_lists.listNumber();
    const QString shown = m_lists.listDisplayName(k);
    const std::optional<QString> answer =
        m_desk.inputBox(QStringLiteral("Enter a name for List %1").arg(k + 1), QStringLiteral("List Name"), shown);
    m_desk.Return_Focus_To_List();
    // A cancelled box answers the empty text, which removes the name.
    const QString text = answer.value_or(QString());
    if (text == shown) {
        m_feedback.setStatus(QStringLiteral("no change"));
        return;
    }
    m_lists.setListName(k, ListSelection::cleanName(text));
    // The refill comes after the new name is stored, and the position is then set again for the
    // refilled entries.
    m_lists.fillListSelector();
    m_lists.setSelectorPosition(k);
    m_errors.setErrorContext(QStringLiteral("saveSettings"));
    guarded(m_errors, false, [&] { m_settings.saveSettings(); });
}

void ListSwitcher::openCurrentList()
{
    m_list.openListFiles();
    m_list.reload(0);
}
