#include "fileidentity.h"

#include "apperror.h"
#include "filedescriptor.h"

#include <cerrno>
#include <sys/stat.h>

FileIdentity FileIdentity::ofStat(const struct stat &st)
{
    FileIdentity id;
    id.exists = true;
    id.device = quint64(st.st_dev);
    id.inode = quint64(st.st_ino);
    id.size = qint64(st.st_size);
    id.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    id.owner = quint32(st.st_uid);
    return id;
}

FileIdentity FileIdentity::of(const QString &path)
{
    struct stat st {};
    if (::stat(nativePath(path).constData(), &st) != 0) {
        if (errno == ENOENT)
            return FileIdentity();
        throw AppError::fromErrno(errno, false);
    }
    return ofStat(st);
}

FileIdentity FileIdentity::ofDescriptor(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw AppError::fromErrno(errno, false);
    return ofStat(st);
}

FileIdentity FileIdentity::ofDescriptor(int fd, bool &isFolder)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw AppError::fromErrno(errno, false);
    isFolder = S_ISDIR(st.st_mode);
    return ofStat(st);
}
