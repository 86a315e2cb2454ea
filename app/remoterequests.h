#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

#include "windowlistaccess.h"

class ClipboardCapture;
class CommandRunner;
class ErrorReport;
class InstanceServer;

// What the running window's side of the command line uses.
struct RemoteRequestLogic
{
    // The window is idle once the program is ready (appReady)...
    ErrorReport &errors;
    // ...and no command runs; a list command then runs as one.
    CommandRunner &runner;
    // A later start's --capture.
    ClipboardCapture &capture;
    // The lists as the window has them.
    WindowLists lists;
};

// The running window's side of the command line and of later starts. A
// start or --show brings the window forward at once, --quit closes it as its
// close button does. A list command is served at once whatever the window
// is doing: an idle window (no command running, the program ready) runs it
// on its own lists, so the change shows at once; a busy one (a command
// running, a box waiting for the user) serves it straight on the list files,
// as another program would, and reloads the change as it reloads theirs.
// Either way the caller never waits on the user, and the running command is
// left as it is.
class RemoteRequests : public QObject
{
    Q_OBJECT

public:
    RemoteRequests(const RemoteRequestLogic &logic, InstanceServer &server, std::function<void()> bringForward,
                   std::function<void()> close);

private:
    void arrived(quint64 token, const QByteArray &line);
    void drain();
    bool idle() const;
    // A later start's item number: copied as a start copies it when the
    // window is idle; otherwise the answer says it was not.
    ScriptResult copyStartItem(const QStringList &startWords);

    struct Waiting
    {
        quint64 token;
        QByteArray line;
    };

    RemoteRequestLogic m_logic;
    InstanceServer &m_server;
    std::function<void()> m_bringForward;
    std::function<void()> m_close;
    QList<Waiting> m_waiting;
    QTimer m_next;
    bool m_draining = false;
};
