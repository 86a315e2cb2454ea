#pragma once

#include <QString>

class Clipboard;
class Desk;
class ErrorReport;
class Feedback;
class ItemEdits;
class ListStore;

// Where a changed item text goes, and what the status line then says: the
// selected item rewritten in the list ("list updated"), the clipboard alone
// ("clipboard only"), or nothing ("no change"). The edit of the selected item
// and the text tools end here.
class ResultRouting
{
public:
    enum class Outcome { ListUpdated, ClipboardOnly, NoChange };

    ResultRouting(ErrorReport &errors, Desk &desk, Clipboard &clipboard, Feedback &feedback, ListStore &list,
                  ItemEdits &edits);

    // The edit of the selected item (double click, F2): the item input box
    // opens on its text; a changed text rewrites the item and reloads the
    // list with it selected, the clipboard untouched. Nothing happens with no
    // item selected. Failures are reported, not fatal.
    void editItem();

    // A text tool's result `result` of the clipboard text `before`: nothing
    // when they are equal; else the clipboard alone takes it unless
    // `clipboardMatches` (the clipboard held the selected item), when the
    // item is rewritten, the list reloaded and the stored item copied.
    Outcome routeResult(const QString &before, const QString &result, bool clipboardMatches);

    // Shows `outcome` on the status line.
    void showOutcome(Outcome outcome);

private:
    ErrorReport &m_errors;
    Desk &m_desk;
    Clipboard &m_clipboard;
    Feedback &m_feedback;
    ListStore &m_list;
    ItemEdits &m_edits;
};
