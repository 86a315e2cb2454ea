#pragma once

#include <QString>

class Desk;
class ErrorReport;
class Feedback;
class ListStore;

// Find selects the next item of the list that contains a search text, down
// the rows as the user sees them and round again from the top; compare tells
// whether the selected item equals the one on the row below.
class FindCompare
{
public:
    FindCompare(ListStore &list, Desk &desk, Feedback &feedback, ErrorReport &errors);

    // Asks for a search text (unless `again` and a text is remembered), then
    // selects the next matching item or shows "String not found".
    void find_string(bool again);
    // The line of the list file at `path` to select for `search` from item
    // `current`, -1 when none matches; a file that cannot be read is
    // reported (not fatal) and gives -1.
    qint16 scan_file(const QString &search, const QString &path, qint16 current);
    // The compare button: the timed message "item 3  matches item 4" or
    // "item 3  does not match item 4".
    void compare();

    // The remembered search text, kept while the program runs.
    const QString &findText() const { return m_findText; }

private:
    ListStore &m_list;
    Desk &m_desk;
    Feedback &m_feedback;
    ErrorReport &m_errors;
    QString m_findText;
};
