#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QThread>

SingleInstance::SingleInstance(const QString &folder)
    : m_folder(folder), m_endpoint(InstanceChannel::endpointFor(folder)), m_lock(folder)
{
}

QByteArray SingleInstance::raiseRequest(const CommandLine::Request &start)
{
    CommandLine::Request raise;
    raise.capture = start.capture;
    return raise.encode();
}

SingleInstance::Claim SingleInstance::claim(int waitMs)
{
    return claim(CommandLine::Request(), waitMs);
}

SingleInstance::Claim SingleInstance::claim(const CommandLine::Request &start, int waitMs)
{
    const QByteArray request = raiseRequest(start);
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock.tryLock()) {
            // Whatever endpoint is there was left by a copy that died: a
            // live one would hold the lock.
            if (m_server.listen(m_endpoint))
                return Claim::First;
            m_message = QStringLiteral("Gleanbox cannot listen at %1: %2").arg(m_endpoint, m_server.errorString());
            return Claim::Failed;
        }
        if (!m_lock.error().isEmpty()) {
            // No lock file can be made in the folder, so nothing can be
            // written there: a copy that runs on it is still brought forward,
            // and otherwise this one starts and meets the files' own errors.
            if (InstanceChannel::ask(m_endpoint, request, waitMs, waitMs).outcome
                == InstanceChannel::Outcome::Answered)
                return Claim::Raised;
            if (m_server.listen(m_endpoint))
                return Claim::First;
            m_message = QStringLiteral("Gleanbox cannot listen at %1: %2").arg(m_endpoint, m_server.errorString());
            return Claim::Failed;
        }
        const int left = int(qMax<qint64>(deadline.remainingTime(), 1));
        const InstanceChannel::Reply reply = InstanceChannel::ask(m_endpoint, request, left, left);
        if (reply.outcome == InstanceChannel::Outcome::Answered)
            return Claim::Raised;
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
