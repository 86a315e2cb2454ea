#pragma once

#include <QTimer>

#include <functional>

class ConflictCopies;
class Desk;
class ErrorReport;
class Feedback;
class ListFileGrace;
class ListStore;
class RecentAppends;

// The main window's 3-second timer: ages the status line, reloads the list
// when another program changed its file, else refreshes the title. It also
// merges back the conflict copies a sync engine left beside the list files.
//
// The list file counts as changed when anything of its identity differs from
// the file the list was loaded from (which file, its size, its modification
// and change times): a writer that keeps the modification time, or two
// writes within the clock's step, still show. A list file found gone is
// looked at again for a short while (ListFileGrace) before it is reported as
// missing: the tick returns at once and a short timer of its own looks
// again, so the window never freezes meanwhile and nothing is shown until
// the file is back or the grace is over. Items the program appended lately
// that the engine left in no file (RecentAppends) are appended again.
class TicToc
{
public:
    static constexpr int intervalMs = 3000;
    // How soon a list file found gone is looked at again.
    static constexpr int lookAgainMs = 50;

    TicToc(ErrorReport &errors, Desk &desk, Feedback &feedback, ListStore &list,
           ListFileGrace &grace, ConflictCopies &copies, RecentAppends &recent);

    // One tick. Does nothing while the program is not ready, or while an
    // earlier tick is still running (its error report open).
    void TicToc_Timer();

    // Whether an edit is under way (a command running, an operation waiting
    // for the option picker): conflict copies wait for its end.
    void setEditInProgress(std::function<bool()> editInProgress) { m_editInProgress = std::move(editInProgress); }
    // Whether a list file found gone is being looked at again.
    bool lookingAgain() const { return m_lookAgain.isActive(); }

private:
    void watchListFile();
    void lookAgain();
    bool mergeConflictCopies();
    bool appendLostItemsAgain();

    ErrorReport &m_errors;
    Desk &m_desk;
    Feedback &m_feedback;
    ListStore &m_list;
    ListFileGrace &m_grace;
    ConflictCopies &m_copies;
    RecentAppends &m_recent;
    std::function<bool()> m_editInProgress;
    QTimer m_lookAgain;
    bool m_running = false;
};
