#pragma once

#include "historykey.h"

#include <QtGlobal>

class Clock;
class Desk;
class ErrorReport;
class Feedback;
class ListSelection;
class ListStore;
class Settings;

// Moving among the 99 lists: the list selector, the history key F8 with the
// three lists left most recently, and the name button.
class ListSwitcher
{
public:
    ListSwitcher(ListSelection &lists, ListStore &list, Settings &settings, Feedback &feedback,
                 ErrorReport &errors, Desk &desk, Clock &clock);

    // The selector's choice of `position` (list position + 1). After Up or
    // Down in the selector it only puts the current list back.
    void selectList(int position);
    // Switches to the list at `position` (list number - 1) as the selector
    // does, the list left going into the history, and selects `item` (file
    // order) instead of the top row; on the current list it only selects.
    void switchToItem(int position, qint16 item);
    // Up or Down going down in the selector.
    void selectorArrowKey();
    // Any key coming up in the selector: it shows the current list again and
    // the focus goes back to the list, so typing never changes the list.
    void selectorKeyUp();

    // Leaving list `old` for `entered`: `old` goes into the history. A list
    // already in the history is reported and the history left alone.
    void stack_old_list(qint16 old, qint16 entered);

    // The history key going down, and coming up (`autoRepeat` for a release
    // that only belongs to the key's repeating): a short press swaps with the
    // list before, a hold of 0.5 s goes back two lists, of 0.9 s three.
    void historyKeyDown();
    void historyKeyUp(bool autoRepeat);

    // The name button: asks for the current list's name, then refills the
    // selector and saves the settings.
    void nameList();

    bool comboArrowKey() const { return m_comboArrowKey; }

private:
    // Opens the list now in the selection's number.
    void openCurrentList();

    ListSelection &m_lists;
    ListStore &m_list;
    Settings &m_settings;
    Feedback &m_feedback;
    ErrorReport &m_errors;
    Desk &m_desk;
    Clock &m_clock;
    HistoryKey m_historyKey;
    bool m_comboArrowKey = false;
};
