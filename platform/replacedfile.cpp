#include "replacedfile.h"

#include "apperror.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AppError withPlace(const AppError &error, const QString &where)
{
    return AppError(error.number(), error.description() + QStringLiteral("; ") + where);
}

void writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw AppError::fromErrno(errno, false);
        }
        p += n;
        left -= n;
    }
}

void flushFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw AppError::fromErrno(errno, false);
    const int result = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    // Some file systems cannot flush a folder; the rename is then as safe as they make it.
    if (result != 0 && err != EINVAL && err != ENOTSUP)
        throw AppError::fromErrno(err, false);
}

} // namespace

namespace ReplacedFile {

QString stagedPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".new");
}

void replace(const QString &path, const QByteArray &bytes, const StepHook &hook)
{
    const auto step = [&hook](Step s) {
        if (hook)
            hook(s);
    };
    const QString staged = stagedPath(path);
    const QByteArray stagedNative = QFile::encodeName(staged);
    const QByteArray targetNative = QFile::encodeName(path);
    const QString unchanged = QStringLiteral("the list file is unchanged");

    int fd = -1;
    try {
        step(Step::Create);
        // A new file gets the old one's permission bits; a first one those a new file gets here.
        struct stat old {};
        const bool hadFile = ::stat(targetNative.constData(), &old) == 0;
        fd = ::open(stagedNative.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, hadFile ? 0600 : 0666);
        if (fd < 0)
            throw AppError::fromErrno(errno, true);
        step(Step::Write);
        writeAll(fd, bytes);
        step(Step::Flush);
        if ((hadFile && ::fchmod(fd, old.st_mode & 07777) != 0) || ::fsync(fd) != 0)
            throw AppError::fromErrno(errno, false);
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0)
            throw AppError::fromErrno(errno, false);
    } catch (const AppError &error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(stagedNative.constData());
        throw withPlace(error, unchanged);
    }

    try {
        step(Step::Rename);
        if (::rename(stagedNative.constData(), targetNative.constData()) != 0)
            throw AppError::fromErrno(errno, false);
    } catch (const AppError &error) {
        throw withPlace(error, unchanged + QStringLiteral(", the new content is in ") + staged);
    }

    try {
        step(Step::FlushFolder);
        flushFolder(QFileInfo(path).absolutePath());
    } catch (const AppError &error) {
        throw withPlace(error, QStringLiteral("the new content is in the list file, perhaps not yet on disk"));
    }
}

} // namespace ReplacedFile
