#pragma once

#include "capturerules.h"
#include "clipboardchange.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class ErrorReport;
class Feedback;
class Folders;
class ListStore;

// Follows the clipboard watcher: each new clipboard text refreshes the title
// and, while capture is on, is appended to the capture list (the clipboard
// history), whether or not that list is the one shown. Capture never asks
// anything and never takes the focus: a failure goes to the log and the
// status line.
class ClipboardCapture : public QObject
{
    Q_OBJECT

public:
    // How long a text waits while the program rewrites a list file.
    static constexpr int busyRetryMs = 100;

    ClipboardCapture(const Folders &folders, ErrorReport &errors, Feedback &feedback, ListStore &list);

    // The list (1 to 99) that takes the history; 0 when capture is off.
    int captureList() const { return m_captureList; }
    // Any value outside 1..99 turns capture off.
    void setCaptureList(int list);
    // A choice made while the window runs (a later start's --capture): it
    // holds from the next clipboard text on, is saved with the settings and
    // the status line tells it ("capture list N" or "capture off").
    void chooseCaptureList(int list);

    // The path of list `list`'s file in the program folder.
    QString listFilePath(int list) const;

    // Whether a command runs now: it may hold an item's place while it waits
    // in a message box, so texts wait until it has ended. Unset: never.
    void setCommandRunning(std::function<bool()> running) { m_commandRunning = std::move(running); }

    // A new text on the clipboard, told by the watcher.
    void clipboardChanged(const ClipboardChange &change);

    // What the last text given to capture came to.
    CaptureRules::Verdict lastVerdict() const { return m_lastVerdict; }

signals:
    // Capture kept a text in `list`.
    void captured(int list);

private:
    void capture(const ClipboardChange &change);
    void takeWaiting();
    bool mustWait() const;

    const Folders &m_folders;
    ErrorReport &m_errors;
    Feedback &m_feedback;
    ListStore &m_list;
    int m_captureList = 0;
    CaptureRules::Verdict m_lastVerdict = CaptureRules::Verdict::NoText;
    std::function<bool()> m_commandRunning;
    // Texts that came while a list file was being rewritten, oldest first.
    QList<ClipboardChange> m_waiting;
    QTimer m_retry;
};
