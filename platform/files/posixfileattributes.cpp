#include "posixfileattributes.h"

#include "apperror.h"
#include "filedescriptor.h"
#include "safeopen.h"

#include <cerrno>
#include <fcntl.h>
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
    // The bits of the file a followed link leads to; a link that is not
    // followed keeps its target's bits as they are.
    const QString target = SafeOpen::replaceTarget(path);
    const struct stat st = statOf(target);
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        throw AppError::notRegularFile(path);
    mode_t mode = st.st_mode & 07777;
    if (readOnly) {
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    } else {
        // Give back the owner's write bit only: enough for this program.
        mode |= S_IWUSR;
    }
    if (::fchmodat(AT_FDCWD, nativePath(target).constData(), mode, AT_SYMLINK_NOFOLLOW) != 0)
        throw errno == EOPNOTSUPP ? AppError::linkNotFollowed(path) : AppError::fromErrno(errno, false);
}
