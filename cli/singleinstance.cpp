#include "singleinstance.h"

#include "endpointrecord.h"

#include <QDeadlineTimer>
#include <QThread>

SingleInstance::SingleInstance(const QString &folder)
    : m_folder(folder), m_place(EndpointFolder::choose()), m_lock(folder),
      m_server(CommandLine::Request::lineLimit())
{
    if (!m_place.folder.isEmpty())
        m_endpoint = m_place.folder + QLatin1Char('/') + InstanceChannel::endpointName(folder);
}

QByteArray SingleInstance::raiseRequest(const CommandLine::Request &start)
{
    CommandLine::Request raise;
    raise.capture = start.capture;
    // The running window copies the start item the way a start does.
    raise.startWords = start.startWords;
    return raise.encode();
}

SingleInstance::Claim SingleInstance::claim(int waitMs)
{
    return claim(CommandLine::Request(), waitMs);
}

SingleInstance::Claim SingleInstance::listen()
{
    if (m_endpoint.isEmpty()) {
        m_message = QStringLiteral("Gleanbox cannot listen for its command line: %1").arg(m_place.notice);
        return Claim::Failed;
    }
    if (!m_server.listen(m_endpoint)) {
        m_message = QStringLiteral("Gleanbox cannot listen at %1: %2").arg(m_endpoint, m_server.errorString());
        return Claim::Failed;
    }
    // Callers whose own environment points elsewhere find it through the
    // lock file; without the note they still find it where they look first.
    if (m_lock.isLocked())
        EndpointRecord::write(FolderLock::lockPath(m_folder), m_lock.descriptor(), m_endpoint);
    return Claim::First;
}

SingleInstance::Claim SingleInstance::claim(const CommandLine::Request &start, int waitMs)
{
    const QByteArray request = raiseRequest(start);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        // Whatever endpoint is there was left by a copy that died: a live
        // one would hold the lock.
        if (m_lock.tryLock())
            return listen();
        if (m_lock.refused()) {
            m_message = QStringLiteral("Gleanbox cannot lock the lists folder %1: %2").arg(m_folder, m_lock.error());
            return Claim::Failed;
        }
        if (!m_lock.error().isEmpty()) {
            // No lock file can be made in the folder, so nothing can be
            // written there: a copy that runs on it is still brought forward,
            // and otherwise this one starts and meets the files' own errors.
            const InstanceChannel::Reply reply = InstanceChannel::askWindow(m_folder, m_endpoint, request, waitMs, waitMs);
            if (reply.outcome == InstanceChannel::Outcome::Answered) {
                m_raiseAnswer = reply.answer;
                return Claim::Raised;
            }
            return listen();
        }
        const int left = int(qMax<qint64>(deadline.remainingTime(), 1));
        QString asked;
        const InstanceChannel::Reply reply = InstanceChannel::askWindow(m_folder, m_endpoint, request, left, left, &asked);
        if (reply.outcome == InstanceChannel::Outcome::Answered) {
            m_raiseAnswer = reply.answer;
            return Claim::Raised;
        }
        if (reply.outcome == InstanceChannel::Outcome::Foreign) {
            m_message = QStringLiteral("Another user (%1) listens at %2, where Gleanbox expects its own window.\n"
                                       "Nothing was sent and nothing was changed.")
                            .arg(reply.peerUser)
                            .arg(asked);
            return Claim::Failed;
        }
        // A copy that accepted the call but does not answer, or one that
        // holds the lock and never listens: reported, nothing touched.
        if (reply.outcome == InstanceChannel::Outcome::NoAnswer || deadline.hasExpired()) {
            m_message = QStringLiteral("Gleanbox already runs on the lists folder %1 but does not answer.\n"
                                       "Nothing was changed.")
                            .arg(m_folder);
            return Claim::NoAnswer;
        }
        // The holder is a command line writing, or a copy still starting.
        QThread::msleep(10);
    }
}
