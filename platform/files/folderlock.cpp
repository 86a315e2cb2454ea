/*
 * Takes an flock on a file that is opened on demand and stays open through unlock(), so a later
 * tryLock() only repeats the flock.
 */
#include "folderlock.h"

#include "apperror.h"
#include "safeopen.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::FolderLock(const QString &folder) : m_path(lockPath(folder)) {}

FolderLock::~FolderLock()
{
    unlock();
    if (m_fd >= 0)
        ::close(m_fd);
}

QString FolderLock::lockPath(const QString &folder)
{
    return folder + QStringLiteral(".gleanbox.lock");
}

bool FolderLock::tryLock()
{
    if (m_locked)
        return true;
    if (m_fd < 0) {
        // Read access is enough for the lock, so users who share a lists
        // folder all can take it.
        try {
            m_fd = SafeOpen::open(m_path, O_RDONLY | O_CREAT, 0644).release();
        } catch (const AppError &error) {
            m_error = error.description();
            // Compared by number, to tell a file refused for its kind from one the system would
            // not open.
            m_refused = error.number() == AppError::notRegularFile(m_path).number()
                        || error.number() == AppError::linkNotFollowed(m_path).number();
            return false;
        }
        m_error.clear();
    }
    // A lock held elsewhere fails at once with EWOULDBLOCK; only an interrupted call is repeated.
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return false;
    }
    m_locked = true;
    return true;
}

void FolderLock::unlock()
{
    // The file stays on disk: a new one under its name would be a separate lock.
    if (m_locked && m_fd >= 0)
        ::flock(m_fd, LOCK_UN);
    m_locked = false;
}
