#pragma once

#include <QString>
#include <QStringList>

class Clipboard;
class Desk;
class ErrorReport;
class Feedback;
class ItemTextRules;
class ListStore;
class QMimeData;
class RecentAppends;

// Every way new text enters the current list: the Paste command, typed items,
// drops, and the one append operation `newItem` that all of them end in.
// Intake only ever appends to the list file and never changes the clipboard.
//
// The application object owns one Intake; its commands run through the
// command table (registerEditingCommands).
class Intake
{
public:
    static constexpr int clipboardRetries = 5;

    // What it appends is kept in `recent` until a sync engine has it safe.
    Intake(ErrorReport &errors, Desk &desk, Clipboard &clipboard, Feedback &feedback, ListStore &list,
           ItemTextRules &text, RecentAppends &recent);

    // Appends `text` as one item at the end of the list file (its line breaks
    // become spaces, a text over 1048576 characters is cut with a message),
    // then reloads the list with the new item selected. The item is on the
    // disk before the reload; a failed append leaves the file as it was. With
    // 1000 or more rows, or a file holding lines after those the list shows
    // (the new item would not be shown), it shows "List limited to 1000 items"
    // and changes nothing. An empty text adds nothing. Failures are reported
    // (not fatal). Returns whether the item was written.
    bool newItem(QString text);

    // One item per line of `text` (CR LF, CR or LF end a line; empty lines are
    // skipped), appended in one write; then reloads with the first added item
    // selected and says "N items added" or "List limit exceeded". With 1000 or
    // more rows, or lines after those the list shows, it shows "List is full"
    // and changes nothing.
    void newItems(const QString &text);

    // Appends each of `parts` as an item, in one write after the list's
    // `formerCount` items: line breaks become spaces (a part over the item
    // length is cut with its message), parts left empty are skipped. Returns
    // how many items were written, or -1 when the write failed; the failure
    // is reported and the program goes on, ready. Does not reload the list.
    int appendItems(const QStringList &parts, int formerCount);

    // True when the clipboard holds text; otherwise shows "No text on
    // clipboard" and returns false. For the text tools.
    bool clipboard_loaded();

    // The Paste command (button "Paste", keys F1 and V): the clipboard text as
    // a new item; an empty clipboard does nothing. A busy clipboard is retried
    // `clipboardRetries` times with pending events run before each retry, then
    // "Clipboard access error" is shown. The caller gives the focus back to the
    // list first.
    void Paste();

    // Enter in the main window: asks for the new item's text in the item input
    // box and adds it with newItems when multiItemMode is set, else newItem.
    // Cancel (an empty answer) adds nothing.
    void typedItem();

    // What a drop on the main window or on the list brings: its plain text,
    // or the empty text for data without plain text (or no data).
    static QString droppedText(const QMimeData *data);
    // Dropped text (the DropOnForm and DropOnList commands, whose rows name
    // the procedure): text that is not empty becomes a new item.
    void drop(const QString &text);

    // Mirrors the "create multiple items" box of the item input box; false at
    // start, not saved.
    bool multiItemMode() const { return m_multiItemMode; }
    void setMultiItemMode(bool on) { m_multiItemMode = on; }

private:
    bool appendItem(const QString &text);

    ErrorReport &m_errors;
    Desk &m_desk;
    Clipboard &m_clipboard;
    Feedback &m_feedback;
    ListStore &m_list;
    ItemTextRules &m_text;
    RecentAppends &m_recent;
    bool m_multiItemMode = false;
};
