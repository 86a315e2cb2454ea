/*
 * Reads through one descriptor held from constructor to destructor; the kernel's file offset keeps
 * the position, so each read continues where the last ended.
 */
#include "filereader.h"

#include "apperror.h"
#include "filedescriptor.h"
#include "safeopen.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReader::FileReader(const QString &path)
{
    m_fd = SafeOpen::open(path, O_RDONLY).release();
}

FileReader::~FileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qsizetype FileReader::read(char *buffer, qsizetype max)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size_t(max));
        if (n >= 0)
            return qsizetype(n);
        // A signal that came before any byte was read only repeats the call.
        if (errno != EINTR)
            throw AppError::fromErrno(errno, false);
    }
}
