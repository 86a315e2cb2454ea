#include "filedescriptor.h"

#include "apperror.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FileDescriptor FileDescriptor::open(const QString &path, int flags, unsigned mode)
{
    return FileDescriptor(::open(nativePath(path).constData(), flags | O_CLOEXEC, mode_t(mode)));
}

void FileDescriptor::closeChecked()
{
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throw AppError::fromErrno(errno, false);
}
