#include "endpointrecord.h"

#include "endpointfolder.h"
#include "filedescriptor.h"
#include "folderlock.h"
#include "instancechannel.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A path is far shorter; a longer note is no note of the program's.
constexpr qsizetype recordLimit = 4096;

} // namespace

namespace EndpointRecord {

bool write(const QString &lockPath, int heldFd, const QString &endpoint)
{
    // Without following a link, never blocking on a special file, and only
    // into the very file whose lock is held.
    FileDescriptor file = FileDescriptor::open(lockPath, O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
    struct stat written {};
    struct stat held {};
    if (!file.isOpen() || ::fstat(file.get(), &written) != 0 || ::fstat(heldFd, &held) != 0
        || !S_ISREG(written.st_mode) || written.st_ino != held.st_ino || written.st_dev != held.st_dev)
        return false;
    const QByteArray line = nativePath(endpoint) + '\n';
    if (::ftruncate(file.get(), 0) != 0)
        return false;
    qsizetype done = 0;
    while (done < line.size()) {
        const ssize_t n = ::pwrite(file.get(), line.constData() + done, size_t(line.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

std::optional<QString> read(const QString &folder)
{
    FileDescriptor file = FileDescriptor::open(FolderLock::lockPath(folder), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (!file.isOpen() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    QByteArray bytes(recordLimit, Qt::Uninitialized);
    ssize_t n = -1;
    do {
        n = ::pread(file.get(), bytes.data(), size_t(bytes.size()), 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        return std::nullopt;
    bytes.truncate(n);
    const qsizetype end = bytes.indexOf('\n');
    if (end <= 0)
        return std::nullopt;
    const QString endpoint = QFile::decodeName(bytes.left(end));
    const QFileInfo info(endpoint);
    // Only this folder's endpoint, in a folder that is the user's alone.
    if (!info.isAbsolute() || info.fileName() != InstanceChannel::endpointName(folder)
        || !EndpointFolder::refusal(info.path()).isEmpty())
        return std::nullopt;
    struct stat socket {};
    if (::lstat(nativePath(endpoint).constData(), &socket) != 0 || !S_ISSOCK(socket.st_mode)
        || socket.st_uid != ::geteuid())
        return std::nullopt;
    return endpoint;
}

} // namespace EndpointRecord
