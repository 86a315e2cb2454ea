#include "safeopen.h"

#include "apperror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool trustedOwner(uid_t uid)
{
    return uid == ::geteuid() || uid == 0;
}

// Whether names in the open folder can be made or changed by its owner
// alone, the user or root: nobody else can have planted a link there.
bool onlyOwnerWrites(int folder)
{
    struct stat st {};
    return ::fstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && trustedOwner(st.st_uid)
           && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

FileDescriptor openFolder(const QString &folder)
{
    return FileDescriptor::open(folder, O_PATH | O_DIRECTORY);
}

bool isLink(const QByteArray &native)
{
    struct stat st {};
    return ::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Where the link `path` leads, as a path whose folder is to be checked in
// turn; empty when the link's own folder is not the user's alone.
QString linkTarget(const QString &path)
{
    const QFileInfo info(path);
    const FileDescriptor folder = openFolder(info.path());
    if (!folder.isOpen() || !onlyOwnerWrites(folder.get()))
        return QString();
    char buffer[PATH_MAX];
    const ssize_t n = ::readlinkat(folder.get(), nativePath(info.fileName()).constData(), buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return QString();
    const QString target = QFile::decodeName(QByteArray(buffer, qsizetype(n)));
    return target.startsWith(QLatin1Char('/')) ? target : info.path() + QLatin1Char('/') + target;
}

// Opens the file a followed link leads to: in its folder, which must be the
// user's alone too, and without following another link. -1 with errno set
// when the system refuses; ELOOP for a second link.
int openTarget(const QString &target, int flags, unsigned mode)
{
    const QFileInfo info(target);
    const FileDescriptor folder = openFolder(info.path());
    if (!folder.isOpen())
        return -1;
    if (!onlyOwnerWrites(folder.get())) {
        errno = ELOOP;
        return -1;
    }
    return ::openat(folder.get(), nativePath(info.fileName()).constData(), flags, mode_t(mode));
}

AppError openFailure(const QString &path, const QByteArray &native, int err, int flags)
{
    struct stat st {};
    const bool exists = ::lstat(native.constData(), &st) == 0;
    // A FIFO opened for writing with no reader, a device that refuses: the
    // file is refused for what it is, not for the system's word about it.
    if (exists && S_ISLNK(st.st_mode))
        return AppError::linkNotFollowed(path); // the system refused to look through it
    if (exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return AppError::notRegularFile(path);
    return AppError::fromErrno(err, (flags & O_CREAT) != 0 && !exists);
}

} // namespace

namespace SafeOpen {

FileDescriptor open(const QString &path, int flags, unsigned mode, FileIdentity *identity)
{
    // Without blocking: a FIFO would wait in open() for a writer for ever.
    // The flag changes nothing for the regular files that are kept open.
    const int opening = (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const QByteArray native = nativePath(path);
    FileDescriptor fd(::open(native.constData(), opening, mode_t(mode)));
    bool followed = false;
    if (!fd.isOpen() && errno == ELOOP && isLink(native)) {
        const QString target = linkTarget(path);
        if (target.isEmpty())
            throw AppError::linkNotFollowed(path);
        fd = FileDescriptor(openTarget(target, opening, mode));
        if (!fd.isOpen() && errno == ELOOP)
            throw AppError::linkNotFollowed(path);
        followed = true;
    }
    if (!fd.isOpen())
        throw openFailure(path, native, errno, flags);

    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw AppError::fromErrno(errno, false);
    if (S_ISDIR(st.st_mode))
        throw AppError::pathAccess();
    if (!S_ISREG(st.st_mode))
        throw AppError::notRegularFile(path);
    if (followed && !trustedOwner(st.st_uid))
        throw AppError::linkNotFollowed(path);
    if ((flags & O_TRUNC) != 0 && ::ftruncate(fd.get(), 0) != 0)
        throw AppError::fromErrno(errno, false);
    if (identity)
        *identity = FileIdentity::ofStat(st);
    return fd;
}

QString replaceTarget(const QString &path)
{
    if (!isLink(nativePath(path)))
        return path;
    const QString target = linkTarget(path);
    if (target.isEmpty())
        return path;
    const QFileInfo info(target);
    const FileDescriptor folder = openFolder(info.path());
    if (!folder.isOpen() || !onlyOwnerWrites(folder.get()))
        return path;
    struct stat st {};
    if (::fstatat(folder.get(), nativePath(info.fileName()).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? target : path; // a new file where the link leads
    if (!S_ISREG(st.st_mode) || !trustedOwner(st.st_uid))
        return path;
    return target;
}

void checkReplaceable(const QString &path)
{
    struct stat st {};
    if (::lstat(nativePath(path).constData(), &st) != 0)
        return; // a new file, or a refusal that the write itself reports
    if (S_ISLNK(st.st_mode)) {
        // A link to a device is refused for what it leads to.
        struct stat to {};
        if (::stat(nativePath(path).constData(), &to) == 0 && !S_ISREG(to.st_mode) && !S_ISDIR(to.st_mode))
            throw AppError::notRegularFile(path);
        throw AppError::linkNotFollowed(path);
    }
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        throw AppError::notRegularFile(path);
}

} // namespace SafeOpen
