#pragma once

#include "findallworker.h"
#include "findquery.h"

#include <QList>
#include <QObject>
#include <QString>

class Clipboard;
class Feedback;
class Folders;
class ListSelection;
class ListStore;
class ListSwitcher;

// The find window's logic: what was typed, the items of every list that match
// it, and what picking one does. A search runs on the worker's thread; the
// rows change when its answer comes. The typed text stays while the program
// runs; the lists read are let go when the window closes.
class FindAllSession : public QObject
{
    Q_OBJECT

public:
    FindAllSession(const Folders &folders, const ListSelection &lists, ListStore &list, Clipboard &clipboard,
                   Feedback &feedback, ListSwitcher &switcher);

    // The text typed in the box: the search for it starts, replacing the
    // one still running.
    void type(const QString &text);
    // The same text looked for again (the window opens).
    void refresh();
    const QString &typed() const { return m_typed; }

    // The rows of the newest answer: the lists in the order searched, the
    // newest items first.
    int rowCount() const { return m_rowCount; }
    // The list (1..99) and the item (file order, zero-based) of a row.
    int listOf(int row) const;
    int itemOf(int row) const;
    // The start of the row's item, at most `length` characters, and where
    // the words typed stand in it.
    QString rowText(int row, qsizetype length) const;
    QList<FindQuery::Mark> rowMarks(int row, qsizetype length) const;
    // The row as a screen reader reads it.
    QString spokenRow(int row, qsizetype length) const;
    // How many items in how many lists match, and what could not be read.
    const QString &countLine() const { return m_countLine; }

    // Enter: the row's item goes to the clipboard as a click on it in its
    // list puts it there, and the title follows; nothing is written.
    void pick(int row);
    // Ctrl+Enter: the same, and the main window switches to the row's list
    // (the list left going into the history) with the item selected.
    void pickAndSwitch(int row);

    // The window closes: any search is abandoned and the lists let go.
    void release();
    FindAllWorker &worker() { return m_worker; }

signals:
    void rowsChanged();
    void countLineChanged(const QString &line);

private:
    void answered(const FindAllAnswer &answer);
    // The group holding `row` and the row's place in it.
    std::pair<const FindAll::Group *, int> locate(int row) const;

    const Folders &m_folders;
    const ListSelection &m_lists;
    ListStore &m_list;
    Clipboard &m_clipboard;
    Feedback &m_feedback;
    ListSwitcher &m_switcher;
    FindAllWorker m_worker;
    QString m_typed;
    FindAllAnswer m_answer;
    // The first row of each group.
    QList<int> m_groupStarts;
    int m_rowCount = 0;
    QString m_countLine;
};
