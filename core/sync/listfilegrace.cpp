/*
 * Tells a file that is briefly away from one that is missing, by timing its absence from the first
 * look that noticed it. One path and one timer are shared by all calls, so asking about another
 * absent path starts the time afresh.
 */
#include "listfilegrace.h"

#include "apperror.h"
#include "faultpoints.h"
#include "fileidentity.h"

#include <QThread>

ListFileGrace::State ListFileGrace::look(const QString &path)
{
    if (FileIdentity::of(path).exists) {
        if (m_path == path)
            m_goneSince.invalidate();
        return State::Present;
    }
    return gone(path);
}

ListFileGrace::State ListFileGrace::gone(const QString &path)
{
    if (m_path != path || !m_goneSince.isValid()) {
        m_path = path;
        m_goneSince.start();
    }
    return m_goneSince.elapsed() < m_graceMs ? State::Waiting : State::Missing;
}

bool ListFileGrace::waitFor(const QString &path)
{
    try {
        for (bool first = true;; first = false) {
            const State state = look(path);
            if (state != State::Waiting)
                return state == State::Present;
            if (first)
                FaultPoints::hit(FaultPoints::Point::NameGone, path);
            else
                QThread::msleep(pollMs);
        }
    } catch (const AppError &) {
        // A look that fails ends the wait with the same answer as a file that is there.
        return true;
    }
}
