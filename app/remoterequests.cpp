#include "remoterequests.h"

#include "apperror.h"
#include "clipboardcapture.h"
#include "commandline.h"
#include "commandrunner.h"
#include "errorreport.h"
#include "instancechannel.h"
#include "liststore.h"
#include "scriptcommands.h"
#include "startup.h"

#include <QScopedValueRollback>

RemoteRequests::RemoteRequests(const RemoteRequestLogic &logic, InstanceServer &server,
                               std::function<void()> bringForward, std::function<void()> close)
    : m_logic(logic), m_server(server), m_bringForward(std::move(bringForward)), m_close(std::move(close))
{
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &RemoteRequests::drain);
    connect(&server, &InstanceServer::requestArrived, this, &RemoteRequests::arrived);
}

bool RemoteRequests::idle() const
{
    return m_logic.errors.appReady() && !m_logic.runner.running() && !m_draining;
}

void RemoteRequests::arrived(quint64 token, const QByteArray &line)
{
    const CommandLine::Request request = CommandLine::Request::decode(line);
    switch (request.action) {
    case CommandLine::Action::Window:
        // A later start's --capture changes the running window's history
        // list at once; the choice only sets a number, so it needs no idle
        // window.
        if (request.capture)
            m_logic.capture.chooseCaptureList(*request.capture);
        m_bringForward();
        m_server.answer(token, copyStartItem(request.startWords).encode());
        return;
    case CommandLine::Action::Show:
        m_bringForward();
        m_server.answer(token, ScriptResult().encode());
        return;
    case CommandLine::Action::Quit:
        m_server.answer(token, ScriptResult().encode());
        // Never inside whatever let this event through.
        QTimer::singleShot(0, this, [this] { m_close(); });
        return;
    default:
        break;
    }
    m_waiting.append({token, line});
    // Never inside whatever let this event through: a later turn of the
    // event loop runs it.
    if (!m_next.isActive())
        m_next.start();
}

ScriptResult RemoteRequests::copyStartItem(const QStringList &startWords)
{
    ScriptResult result;
    std::optional<qint16> item;
    try {
        item = Startup::commandLineItem(startWords.join(QLatin1Char(' ')));
    } catch (const AppError &) {
        result.exitCode = CommandLine::BadArgument;
        result.err = QByteArrayLiteral("gleanbox: the start item is out of range; nothing was copied\n");
        return result;
    }
    // Any other words are ignored, as at a start.
    if (!item)
        return result;
    if (!idle()) {
        // Never under a box or a command: the caller is told instead.
        result.exitCode = CommandLine::Failed;
        result.err = QByteArrayLiteral("gleanbox: the running window is busy; the start item was not copied\n");
        return result;
    }
    const QScopedValueRollback draining(m_draining, true);
    m_logic.runner.runFromOutside([&] {
        m_logic.lists.list.setStartItem(*item);
        m_logic.lists.list.reloadAndCopy(m_logic.lists.list.startItem());
    });
    return result;
}

void RemoteRequests::drain()
{
    if (m_waiting.isEmpty())
        return;
    // One request per turn of the event loop, so new callers are acknowledged
    // between two writes, however many wait.
    const Waiting next = m_waiting.takeFirst();
    if (!m_waiting.isEmpty())
        m_next.start();
    // A caller that gave up waiting was told nothing was done: so it stays.
    if (!m_server.isWaiting(next.token))
        return;
    const CommandLine::Request request = CommandLine::Request::decode(next.line);
    ScriptResult result;
    if (idle()) {
        const QScopedValueRollback draining(m_draining, true);
        WindowListAccess lists(m_logic.lists, WindowListAccess::Mode::Idle);
        m_logic.runner.runFromOutside([&] { result = ScriptCommands::run(request, lists); });
    } else {
        WindowListAccess lists(m_logic.lists, WindowListAccess::Mode::Busy);
        result = ScriptCommands::run(request, lists);
    }
    m_server.answer(next.token, result.encode());
}
