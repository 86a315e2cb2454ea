#pragma once

class Desk;
class ErrorReport;
class Feedback;
class FileAttributes;
class ListStore;

// The main window's 3-second timer: ages the status line, reloads the list
// when another program changed its file, else refreshes the title.
class TicToc
{
public:
    static constexpr int intervalMs = 3000;

    TicToc(ErrorReport &errors, FileAttributes &files, Desk &desk, Feedback &feedback, ListStore &list);

    // One tick. Does nothing while the program is not ready, or while an
    // earlier tick is still running (its error report open).
    void TicToc_Timer();

private:
    ErrorReport &m_errors;
    FileAttributes &m_files;
    Desk &m_desk;
    Feedback &m_feedback;
    ListStore &m_list;
    bool m_running = false;
};
