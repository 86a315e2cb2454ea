#include "textfile.h"

#include "apperror.h"
#include "filedescriptor.h"
#include "safeopen.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

FileDescriptor openForWriting(const QString &path, int extraFlags, mode_t createMode = 0666)
{
    return SafeOpen::open(path, O_WRONLY | O_CREAT | extraFlags, createMode);
}

// A big buffer that is filled at once is better mapped in huge pages: reading
// 64 MiB into fresh memory otherwise spends more time on page faults than on
// reading. Memory already in use is not touched by the advice.
void adviseHugePages(QByteArray &buffer)
{
    constexpr quintptr huge = quintptr(2) << 20;
    if (buffer.size() < qsizetype(4 * huge))
        return;
    const quintptr begin = (quintptr(buffer.data()) + huge - 1) & ~(huge - 1);
    const quintptr end = (quintptr(buffer.data()) + quintptr(buffer.size())) & ~(huge - 1);
    if (end > begin)
        (void)::madvise(reinterpret_cast<void *>(begin), size_t(end - begin), MADV_HUGEPAGE);
}

// A buffer that will hold a list file gets room for the items pasted after
// it is read: they are added in place, without moving the list. The room of
// a big buffer costs address space only until it is written.
void reserveAppendRoom(QByteArray &buffer, qsizetype size)
{
    const qsizetype room = qMax(qsizetype(64) << 10, size / 16);
    if (buffer.capacity() >= size + room / 2 && buffer.capacity() <= size + 2 * room)
        return;
    QByteArray fresh;
    fresh.reserve(size + room);
    buffer = std::move(fresh);
}

// One pread, tried again when a signal interrupts it; a failure throws.
// Returns the number of bytes read, 0 at the end of the file.
qsizetype preadSome(int fd, char *to, qsizetype length, qint64 offset)
{
    for (;;) {
        const ssize_t n = ::pread(fd, to, size_t(length), off_t(offset));
        if (n >= 0)
            return qsizetype(n);
        if (errno != EINTR)
            throw AppError::fromErrno(errno, false);
    }
}

} // namespace


namespace TextFile {

QByteArray read(const QString &path)
{
    FileIdentity opened;
    const FileDescriptor fd = SafeOpen::open(path, O_RDONLY, 0, &opened);
    QByteArray bytes;
    readFrom(fd.get(), 0, opened.size, bytes);
    return bytes;
}

QByteArray joined(const ByteSlices &pieces)
{
    QByteArray out;
    reserveAppendRoom(out, totalSize(pieces));
    out.resize(totalSize(pieces));
    adviseHugePages(out);
    char *to = out.data();
    for (const QByteArrayView &piece : pieces) {
        if (!piece.isEmpty())
            std::memcpy(to, piece.data(), size_t(piece.size()));
        to += piece.size();
    }
    return out;
}

void readRange(int fd, qint64 offset, qint64 length, QByteArray &out)
{
    out.resize(qsizetype(qMax<qint64>(length, 0)));
    qsizetype got = 0;
    while (got < out.size()) {
        const qsizetype n = preadSome(fd, out.data() + got, out.size() - got, offset + got);
        if (n == 0)
            break;
        got += n;
    }
    out.resize(got);
}

void readFrom(int fd, qint64 offset, qint64 expected, QByteArray &out, qint64 limit)
{
    // A buffer far larger than needed is let go rather than kept half empty.
    const qint64 measured = qMax<qint64>(expected, 0);
    // A file that another program fills as fast as it is read would be
    // followed for ever: the reading stops at a bound set by the size that
    // was measured, and the caller sees that the file changed.
    const qint64 bound = limit >= 0 ? limit : 2 * measured + (qint64(1) << 20);
    const qsizetype want = qsizetype(qMin(measured, bound));
    if (out.capacity() > 2 * want + (1 << 20))
        out = QByteArray();
    reserveAppendRoom(out, want);
    out.resize(want);
    adviseHugePages(out);
    qsizetype got = 0;
    for (;;) {
        if (got == out.size()) {
            // The expected size is read: a small look past it tells whether
            // the file grew meanwhile, without enlarging the buffer.
            char probe[4096];
            if (got >= bound)
                break;
            const qsizetype n = preadSome(fd, probe, qsizetype(qMin<qint64>(sizeof probe, bound - got)), offset + got);
            if (n == 0)
                break;
            out.append(probe, n);
            got += n;
            out.resize(qsizetype(qMin<qint64>(out.size() + 65536, bound))); // the file grew while we read it
            continue;
        }
        const qsizetype n = preadSome(fd, out.data() + got, out.size() - got, offset + got);
        if (n == 0)
            break;
        got += n;
    }
    out.resize(got);
}

void write(const QString &path, const QByteArray &bytes)
{
    write(path, ByteSlices{bytes});
}

void write(const QString &path, const ByteSlices &pieces)
{
    FileDescriptor fd = openForWriting(path, O_TRUNC);
    writeAllTo(fd.get(), pieces, false);
    fd.closeChecked();
}

void overwrite(const QString &path, const ByteSlices &pieces, const QString &permissionsFrom)
{
    FileDescriptor fd = openForWriting(path, 0, permissionsFrom.isEmpty() ? 0666 : 0600);
    if (!permissionsFrom.isEmpty()) {
        struct stat model {};
        if (::stat(nativePath(permissionsFrom).constData(), &model) == 0
            // Its owner may still write it: the next copy goes over it.
            && ::fchmod(fd.get(), (model.st_mode & 07777) | S_IWUSR) != 0)
            throw AppError::fromErrno(errno, false);
    }
    writeAllTo(fd.get(), pieces, false);
    if (::ftruncate(fd.get(), off_t(totalSize(pieces))) != 0)
        throw AppError::fromErrno(errno, false);
    fd.closeChecked();
}

void append(const QString &path, const QByteArray &bytes)
{
    FileDescriptor fd = openForWriting(path, O_APPEND);
    writeAllTo(fd.get(), ByteSlices{bytes}, false);
    fd.closeChecked();
}

void writeAllTo(int fd, const ByteSlices &pieces, bool creating)
{
    constexpr int batch = IOV_MAX < 1024 ? IOV_MAX : 1024;
    iovec vec[batch];
    qsizetype next = 0;   // the first piece not yet (wholly) written
    qsizetype offset = 0; // bytes of it already written
    while (next < pieces.size()) {
        int count = 0;
        for (qsizetype i = next; i < pieces.size() && count < batch; ++i) {
            const qsizetype skip = i == next ? offset : 0;
            if (pieces[i].size() == skip)
                continue;
            vec[count].iov_base = const_cast<char *>(pieces[i].data() + skip);
            vec[count].iov_len = size_t(pieces[i].size() - skip);
            ++count;
        }
        if (count == 0)
            break;
        const ssize_t n = ::writev(fd, vec, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw AppError::fromErrno(errno, creating);
        }
        // Step over what was written, piece by piece.
        qsizetype left = n;
        while (next < pieces.size() && left >= pieces[next].size() - offset) {
            left -= pieces[next].size() - offset;
            offset = 0;
            ++next;
        }
        offset += left;
    }
}

qsizetype totalSize(const ByteSlices &pieces)
{
    qsizetype total = 0;
    for (const QByteArrayView &piece : pieces)
        total += piece.size();
    return total;
}

} // namespace TextFile
