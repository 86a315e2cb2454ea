#include "durableappend.h"

#include "apperror.h"
#include "faultpoints.h"
#include "filedescriptor.h"
#include "safeopen.h"
#include "textfile.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using FaultPoints::Point;

DurableAppend::DurableAppend(const QString &path, Missing missing) : m_path(path)
{
    const int create = missing == Missing::Create ? O_CREAT : 0;
    try {
        m_fd = SafeOpen::open(path, O_WRONLY | O_APPEND | create, 0666).release();
    } catch (const AppError &error) {
        // The file is not there; a missing folder says so as a path.
        if (missing == Missing::Fail && error.number() == AppError::fileNotFound().number()
            && ::access(nativePath(QFileInfo(path).path()).constData(), F_OK) != 0)
            throw AppError::pathNotFound();
        throw;
    }
}

DurableAppend::~DurableAppend()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileIdentity DurableAppend::identity() const
{
    return FileIdentity::ofDescriptor(m_fd);
}

bool DurableAppend::stillNamed() const
{
    return FileIdentity::of(m_path).sameFile(identity());
}

void DurableAppend::write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    qint64 start = -1;
    qint64 end = -1;
    try {
        FaultPoints::hit(Point::AppendWrite, m_path);
        const char *p = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            // One write for the whole text, so another program's append cannot
            // land inside it; a second write only follows a short one.
            const ssize_t n = ::write(m_fd, p, size_t(left));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw AppError::fromErrno(errno, false);
            }
            end = qint64(::lseek(m_fd, 0, SEEK_CUR));
            if (start < 0)
                start = end - n;
            p += n;
            left -= n;
        }
        FaultPoints::hit(Point::AppendSync, m_path);
        if (::fdatasync(m_fd) != 0)
            throw AppError::fromErrno(errno, false);
    } catch (const AppError &) {
        if (start >= 0)
            rollBack(start, end);
        throw;
    }
}

void DurableAppend::rollBack(qint64 start, qint64 end)
{
    struct stat st {};
    // Bytes that another program appended after ours must not be cut with them.
    if (::fstat(m_fd, &st) != 0 || qint64(st.st_size) != end)
        return;
    if (::ftruncate(m_fd, off_t(start)) == 0)
        (void)::fdatasync(m_fd);
}

bool DurableAppend::cutShortAppend(const QString &path, quint64 inode, qint64 offset, qint64 length,
                                   const QByteArray &head)
{
    FileDescriptor fd;
    try {
        fd = SafeOpen::open(path, O_RDWR);
    } catch (const AppError &) {
        return false;
    }
    struct stat st {};
    // A complete append (or a file replaced since) is left as it is.
    if (::fstat(fd.get(), &st) != 0 || quint64(st.st_ino) != inode || st.st_size <= offset
        || st.st_size >= offset + length)
        return false;
    QByteArray there;
    try {
        TextFile::readRange(fd.get(), offset, qMin<qint64>(st.st_size - offset, head.size()), there);
    } catch (const AppError &) {
        return false;
    }
    if (!head.startsWith(there) || ::ftruncate(fd.get(), off_t(offset)) != 0)
        return false;
    (void)::fsync(fd.get());
    return true;
}

void DurableAppend::close()
{
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throw AppError::fromErrno(errno, false);
}
