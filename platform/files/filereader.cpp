#include "filereader.h"

#include "apperror.h"
#include "filedescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReader::FileReader(const QString &path)
{
    m_fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        throw AppError::fromErrno(errno, false);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = errno;
        const bool folder = S_ISDIR(st.st_mode);
        ::close(m_fd);
        m_fd = -1;
        throw folder ? AppError::pathAccess() : AppError::fromErrno(err, false);
    }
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
        if (errno != EINTR)
            throw AppError::fromErrno(errno, false);
    }
}
