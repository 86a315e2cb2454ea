#include "filesnapshot.h"

#include "apperror.h"
#include "backgroundclose.h"
#include "filedescriptor.h"
#include "safeopen.h"
#include "textfile.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int readAttempts = 50;

} // namespace

void FileSnapshot::closeFile()
{
    if (m_fd < 0)
        return;
    // A big list file that was read and then replaced is freed by this close.
    if (m_identity.size >= BackgroundClose::largeFileBytes)
        BackgroundClose::release(m_fd);
    else
        ::close(m_fd);
    m_fd = -1;
}

FileSnapshot::~FileSnapshot()
{
    closeFile();
}

FileSnapshot::FileSnapshot(FileSnapshot &&other) noexcept
    : m_path(std::move(other.m_path)),
      m_bytes(std::move(other.m_bytes)),
      m_identity(other.m_identity),
      m_fd(other.m_fd)
{
    other.m_fd = -1;
}

FileSnapshot &FileSnapshot::operator=(FileSnapshot &&other) noexcept
{
    if (this != &other) {
        closeFile();
        m_path = std::move(other.m_path);
        m_bytes = std::move(other.m_bytes);
        m_identity = other.m_identity;
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FileSnapshot FileSnapshot::read(const QString &path)
{
    return readFrom(path, 0);
}

FileSnapshot FileSnapshot::read(const QString &path, QByteArray buffer)
{
    return readFrom(path, 0, std::move(buffer));
}

FileSnapshot FileSnapshot::open(const QString &path)
{
    FileSnapshot snap;
    snap.m_path = path;
    FileDescriptor fd = SafeOpen::open(path, O_RDONLY, 0, &snap.m_identity);
    snap.m_fd = fd.release();
    return snap;
}

FileSnapshot FileSnapshot::read(const QString &path, const QByteArray &held, const FileIdentity &heldIdentity)
{
    FileSnapshot snap = open(path);
    if (heldIdentity.exists && snap.m_identity == heldIdentity && held.size() == heldIdentity.size) {
        snap.m_bytes = held;
        return snap;
    }
    snap.readOpened(0);
    return snap;
}

FileSnapshot FileSnapshot::readFrom(const QString &path, qint64 offset, QByteArray buffer)
{
    FileSnapshot snap = open(path);
    snap.m_bytes = std::move(buffer);
    snap.readOpened(offset);
    return snap;
}

FileSnapshot FileSnapshot::readAtMost(const QString &path, qint64 limit)
{
    FileSnapshot snap = open(path);
    if (snap.m_identity.size <= limit)
        snap.readOpened(0, limit);
    return snap;
}

void FileSnapshot::readOpened(qint64 offset, qint64 limit)
{
    FileSnapshot &snap = *this;
    for (int attempt = 0;; ++attempt) {
        const FileIdentity before = attempt == 0 ? snap.m_identity : FileIdentity::ofDescriptor(snap.m_fd);
        TextFile::readFrom(snap.m_fd, offset, before.size - offset, snap.m_bytes, limit);
        snap.m_identity = FileIdentity::ofDescriptor(snap.m_fd);
        if (snap.m_identity == before && qMax<qint64>(before.size - offset, 0) == snap.m_bytes.size())
            return;
        if (limit >= 0 && snap.m_identity.size > limit)
            return; // grown past what the caller takes: its identity says so
        if (attempt == readAttempts) {
            // Another program writes without pause: the identity then stands
            // for what was read, so any later look sees the file as changed.
            snap.m_identity.size = offset + snap.m_bytes.size();
            snap.m_identity.mtimeNs = -1;
            return;
        }
    }
}

QByteArray FileSnapshot::bytesFrom(qint64 offset) const
{
    QByteArray out;
    if (m_fd < 0)
        return out;
    const FileIdentity now = FileIdentity::ofDescriptor(m_fd);
    if (now.size <= offset)
        return out;
    TextFile::readFrom(m_fd, offset, now.size - offset, out);
    return out;
}

std::optional<bool> FileSnapshot::openForWriting() const
{
    if (m_fd < 0)
        return std::nullopt;
    // A read lease is granted only on a file that nobody holds open for
    // writing. It is let go at once; should another program open the file
    // meanwhile, the kernel tells us with SIGURG, which is ignored unless the
    // program asks for it, and the other program waits only until we let go.
    if (::fcntl(m_fd, F_SETSIG, SIGURG) != 0)
        return std::nullopt;
    if (::fcntl(m_fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(m_fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    if (errno == EAGAIN)
        return true;
    return std::nullopt;
}
