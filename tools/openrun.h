#pragma once

#include <QString>

class Clipboard;
class Clock;
class ErrorReport;
class Feedback;
class FileAttributes;
class ListStore;
class Shell;

// Open/run: the selected item handed to the desktop shell (a web or mail
// address, a document, a folder, or a program with its arguments, the date
// and time placeholders filled in), and Ctrl+Space's copy of the item
// without its label.
class OpenRun
{
public:
    OpenRun(ListStore &list, Shell &shell, FileAttributes &files, Clock &clock, Clipboard &clipboard,
            Feedback &feedback, ErrorReport &errors);

    // The selected row's text without its leading label, ready to run; the
    // empty text when no row is selected.
    QString unlabelledText();

    // The open/run command (button "open / run", F4). A refusal of the shell
    // shows "Unable to open " and its code. The one-shot elevated flag is
    // cleared after the call.
    void openRun();
    // Ctrl+F4: open/run with the elevated flag set, so a folder followed by
    // a program starts the program with elevated rights.
    void openRunElevated();
    // Ctrl+Space: the unlabelled text replaces the clipboard's contents and
    // the title follows it.
    void copyUnlabelled();

    // Set only while Ctrl+F4's open/run runs.
    bool runElevated() const { return m_runElevated; }

private:
    ListStore &m_list;
    Shell &m_shell;
    FileAttributes &m_files;
    Clock &m_clock;
    Clipboard &m_clipboard;
    Feedback &m_feedback;
    ErrorReport &m_errors;
    bool m_runElevated = false;
};
