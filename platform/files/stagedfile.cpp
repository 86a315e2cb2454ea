#include "stagedfile.h"

#include "apperror.h"
#include "backgroundclose.h"
#include "faultpoints.h"
#include "filedescriptor.h"
#include "safeopen.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FaultPoints::Point;

std::atomic<int> stagedCount{0};

QByteArray native(const QString &path)
{
    return nativePath(path);
}

QString resolved(const QString &target)
{
    return SafeOpen::replaceTarget(target);
}

QString namePrefix(const QString &target)
{
    return QLatin1Char('.') + QFileInfo(target).fileName() + QLatin1Char('.');
}

QString stagedName(const QString &target, const QString &kind)
{
    const QFileInfo info(target);
    return info.path() + QLatin1Char('/') + namePrefix(target)
           + QStringLiteral("%1-%2.").arg(::getpid()).arg(++stagedCount) + kind;
}

// The staged files that this process is still writing or waiting to rename.
// Any thread may stage a file, as the count above is atomic for: the lock
// keeps the set whole when two threads stage or look at once.
class InFlight
{
public:
    void insert(const QString &path)
    {
        const std::lock_guard lock(m_mutex);
        m_files.insert(path);
    }
    void remove(const QString &path)
    {
        const std::lock_guard lock(m_mutex);
        m_files.remove(path);
    }
    bool contains(const QString &path) const
    {
        const std::lock_guard lock(m_mutex);
        return m_files.contains(path);
    }

private:
    mutable std::mutex m_mutex;
    QSet<QString> m_files;
};

InFlight &inFlight()
{
    static InFlight files;
    return files;
}

// Whether the process that left a staged file may still be writing it.
bool stillRuns(qint64 pid)
{
    if (pid <= 0 || pid == qint64(::getpid()))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

StagedFile::StagedFile(const QString &target) : m_target(resolved(target)) {}

StagedFile::~StagedFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_created && !m_committed) {
        ::unlink(native(m_staged).constData());
        inFlight().remove(m_staged);
    }
}

QString StagedFile::folder() const
{
    return QFileInfo(m_target).path();
}

void StagedFile::write(const QByteArray &bytes)
{
    write(ByteSlices{bytes});
}

void StagedFile::write(const ByteSlices &pieces)
{
    create();
    TextFile::writeAllTo(m_fd, pieces, true);
    takePermissions();
    // The disk starts on it now, while the caller goes on with other work.
    (void)::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void StagedFile::copy(int source, qint64 size)
{
    create();
    struct stat st {};
    if (::fstat(source, &st) != 0)
        throw AppError::fromErrno(errno, false);
    // A whole file can share its blocks with the copy (a reflink), where the
    // file system has that: nothing is copied at all.
    bool done = st.st_size == size && ::ioctl(m_fd, FICLONE, source) == 0;
    loff_t in = 0;
    loff_t out = 0;
    while (!done && in < size) {
        const ssize_t n = ::copy_file_range(source, &in, m_fd, &out, size_t(size - in), 0);
        if (n > 0)
            continue;
        if (n == 0)
            break; // the file was cut shorter meanwhile
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            throw AppError::fromErrno(errno, true);
        // No copy in the kernel between these two file systems: through a
        // small buffer instead, so the file is never held whole.
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        while (in < size) {
            const ssize_t got = ::pread(source, buffer.data(), size_t(qMin<qint64>(buffer.size(), size - in)), in);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw AppError::fromErrno(errno, false);
            if (got == 0)
                break;
            TextFile::writeAllTo(m_fd, ByteSlices{QByteArrayView(buffer.constData(), got)}, true);
            in += got;
        }
        done = true;
    }
    takePermissions();
}

void StagedFile::create()
{
    SafeOpen::checkReplaceable(m_target);
    // A file that refuses writing keeps refusing, although its folder would
    // let a new file take its name.
    if (::access(native(m_target).constData(), F_OK) == 0 && ::access(native(m_target).constData(), W_OK) != 0)
        throw AppError::fromErrno(errno, false);
    m_staged = stagedName(m_target, QStringLiteral("new"));
    FaultPoints::hit(Point::StageOpen, m_staged, true);
    // A copy that takes another file's bits starts private, so it is never
    // readable by more users than that file is.
    const mode_t createMode = m_permissionsFrom.isEmpty() ? 0666 : 0600;
    // In flight before the name exists, so no look for leftovers on another
    // thread ever finds it without its writer.
    inFlight().insert(m_staged);
    m_fd = ::open(native(m_staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (m_fd < 0) {
        const int err = errno;
        inFlight().remove(m_staged);
        throw AppError::fromErrno(err, true);
    }
    m_created = true;
    FaultPoints::hit(Point::StageWrite, m_staged, true);
}

void StagedFile::takePermissions()
{
    struct stat old {};
    const QString &model = m_permissionsFrom.isEmpty() ? m_target : m_permissionsFrom;
    if (::stat(native(model).constData(), &old) == 0) {
        // A copy stays writable by its owner, so the next copy can replace it.
        const mode_t bits = (old.st_mode & 07777) | (m_permissionsFrom.isEmpty() ? 0 : S_IWUSR);
        if (::fchmod(m_fd, bits) != 0)
            throw AppError::fromErrno(errno, true);
        if (m_permissionsFrom.isEmpty() && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
            if (::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
                // Only root may; others keep their own owner, as any editor does.
            }
    }
}

void StagedFile::flush()
{
    if (m_fd < 0)
        return;
    FaultPoints::hit(Point::StageSync, m_staged, true);
    if (::fsync(m_fd) != 0)
        throw AppError::fromErrno(errno, true);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw AppError::fromErrno(errno, true);
}

void StagedFile::markReady(const QString &kind)
{
    flush();
    const QString ready = stagedName(m_target, kind);
    FaultPoints::hit(Point::StageReady, m_staged, true);
    inFlight().insert(ready);
    if (::rename(native(m_staged).constData(), native(ready).constData()) != 0) {
        const int err = errno;
        inFlight().remove(ready);
        throw AppError::fromErrno(err, true);
    }
    inFlight().remove(m_staged);
    m_staged = ready;
}

void StagedFile::commit()
{
    flush();
    renameOverTarget();
}

void StagedFile::renameOverTarget()
{
    FaultPoints::hit(Point::Rename, m_target, true);
    // The replaced file is freed when its last descriptor closes, on another
    // thread, not inside the rename while the user waits.
    const int replaced = BackgroundClose::holdIfLarge(native(m_target).constData());
    // The new file itself, whatever its name leads to once it is renamed.
    const FileDescriptor ours = FileDescriptor::open(m_staged, O_PATH | O_NOFOLLOW);
    const int rc = ::rename(native(m_staged).constData(), native(m_target).constData());
    const int err = errno;
    BackgroundClose::release(replaced);
    if (rc != 0)
        throw AppError::fromErrno(err, true);
    noteCommitted(ours);
}

void StagedFile::noteCommitted(const FileDescriptor &ours)
{
    if (ours.isOpen()) {
        try {
            m_committedIdentity = FileIdentity::ofDescriptor(ours.get());
        } catch (const AppError &) {
            m_committedIdentity = FileIdentity(); // unknown: nobody takes the file for this one
        }
    }
    inFlight().remove(m_staged);
    m_committed = true;
}

StagedFile::Exchange StagedFile::commitExchange(const FileIdentity &expected)
{
    flush();
    FaultPoints::hit(Point::Rename, m_target, true);
    const QByteArray staged = native(m_staged);
    const QByteArray target = native(m_target);
    const FileDescriptor ours = FileDescriptor::open(m_staged, O_PATH | O_NOFOLLOW);
    if (::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0) {
        const int err = errno;
        if (err == ENOENT && ::access(staged.constData(), F_OK) == 0)
            return Exchange::NameGone;
        if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP)
            throw AppError::fromErrno(err, true);
        // No swapping on this file system: a plain rename, over a name that is there.
        if (!FileIdentity::of(m_target).exists)
            return Exchange::NameGone;
        renameOverTarget();
        return Exchange::Committed;
    }
    // The staged name now leads to the file that was displaced.
    const FileIdentity displaced = FileIdentity::of(m_staged);
    if (!displaced.sameFile(expected)) {
        // Another program's file: back under its name (into the gap, when the
        // name went meanwhile); when it was taken again even so, the file is
        // left where it is, not thrown away with the staged one.
        if (::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0
            && ::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
            inFlight().remove(m_staged);
            m_created = false;
        }
        return Exchange::NotAsRead;
    }
    // The replaced file is freed on another thread when it is big, as above.
    const int replaced = BackgroundClose::holdIfLarge(staged.constData());
    ::unlink(staged.constData());
    BackgroundClose::release(replaced);
    noteCommitted(ours);
    return Exchange::Committed;
}

void StagedFile::commitUnflushed()
{
    if (m_fd >= 0) {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0 && errno != EINTR)
            throw AppError::fromErrno(errno, true);
    }
    renameOverTarget();
}

void StagedFile::replace(const QString &path, const QByteArray &bytes, const QString &permissionsFrom)
{
    StagedFile staged(path);
    staged.setPermissionsFrom(permissionsFrom);
    staged.write(bytes);
    staged.commit();
    syncFolder(staged.folder());
}

void StagedFile::syncFolder(const QString &folder)
{
    FaultPoints::hit(Point::FolderSync, folder);
    const FileDescriptor fd = FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY);
    if (!fd.isOpen())
        throw AppError::fromErrno(errno, false);
    const int rc = ::fsync(fd.get());
    const int err = errno;
    if (rc != 0 && err != EINVAL && err != EROFS)
        throw AppError::fromErrno(err, false);
}

QString StagedFile::recordPath(const QString &target, const QString &kind)
{
    return stagedName(resolved(target), kind);
}

void StagedFile::createRecord(const QString &path)
{
    FaultPoints::hit(Point::AppendRecord, path, true);
    FileDescriptor fd = FileDescriptor::open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (!fd.isOpen())
        throw AppError::fromErrno(errno, true);
}

void StagedFile::remove(const QString &path)
{
    (void)::unlink(native(path).constData());
}

bool StagedFile::renameOver(const QString &path, const QString &target)
{
    return ::rename(native(path).constData(), native(target).constData()) == 0;
}

QList<StagedFile::Leftover> StagedFile::leftovers(const QString &target)
{
    const QString real = resolved(target);
    const QString prefix = namePrefix(real);
    const QDir dir(QFileInfo(real).path());
    QList<Leftover> found;
    const QStringList names = dir.entryList(QStringList{prefix + QLatin1Char('*')},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        // <pid>-<n>.<kind>
        const QString rest = name.mid(prefix.size());
        const qsizetype dash = rest.indexOf(QLatin1Char('-'));
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dash <= 0 || dot <= dash + 1)
            continue;
        bool pidOk = false;
        bool countOk = false;
        const qint64 pid = rest.left(dash).toLongLong(&pidOk);
        rest.mid(dash + 1, dot - dash - 1).toLongLong(&countOk);
        if (!pidOk || !countOk || stillRuns(pid) || inFlight().contains(dir.filePath(name)))
            continue;
        found.append({dir.filePath(name), rest.mid(dot + 1)});
    }
    return found;
}

int StagedFile::removeLeftovers(const QString &target)
{
    const QList<Leftover> found = leftovers(target);
    for (const Leftover &l : found)
        ::unlink(native(l.path).constData());
    return int(found.size());
}
