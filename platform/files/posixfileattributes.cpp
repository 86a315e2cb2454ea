#include "posixfileattributes.h"

#include "apperror.h"
#include "filedescriptor.h"

#include <cerrno>
#include <sys/stat.h>

namespace {
struct stat statOf(const QString &path)
{
    struct stat st {};
    if (::stat(nativePath(path).constData(), &st) != 0)
        throw AppError::fromErrno(errno, false);
    return st;
}
} // namespace

FileTime PosixFileAttributes::modificationTime(const QString &path)
{
    const struct stat st = statOf(path);
    return FileTime(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool PosixFileAttributes::exists(const QString &path)
{
    struct stat st {};
    return ::stat(nativePath(path).constData(), &st) == 0;
}

bool PosixFileAttributes::isDirectory(const QString &path)
{
    struct stat st {};
    return ::stat(nativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileAttributes::isReadOnly(const QString &path)
{
    return (statOf(path).st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void PosixFileAttributes::setReadOnly(const QString &path, bool readOnly)
{
    const struct stat st = statOf(path);
    mode_t mode = st.st_mode & 07777;
    if (readOnly) {
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    } else {
        // Give back the owner's write bit only: enough for this program.
        mode |= S_IWUSR;
    }
    if (::chmod(nativePath(path).constData(), mode) != 0)
        throw AppError::fromErrno(errno, false);
}
