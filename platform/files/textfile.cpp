#include "textfile.h"

#include "apperror.h"
#include "filedescriptor.h"
#include "safeopen.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <future>
#include <system_error>
#include <thread>
#include <vector>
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

// The buffer of a rewrite's new content is better mapped in huge pages: it
// takes the place of the last one's, whose pages are freed at once, so they
// are at hand again. A list read at the start gets none (see readFrom).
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

// Reads up to `length` bytes at `offset` into `to`, as many preads as it
// takes; returns how many it got, fewer at the end of the file.
qsizetype preadFully(int fd, char *to, qsizetype length, qint64 offset)
{
    qsizetype got = 0;
    while (got < length) {
        const qsizetype n = preadSome(fd, to + got, length - got, offset + got);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// A big buffer is filled in pieces side by side: the time goes into mapping
// the fresh pages the bytes land in, and several threads map them sooner
// than one. `fill(from, size)` fills the bytes [from, from + size) and
// returns how many it filled; the result is how many from the start were
// filled without a gap. A failure is thrown once every piece has ended.
template<typename Fill>
qsizetype fillInPieces(qsizetype length, Fill fill)
{
    constexpr qsizetype pieceBytes = qsizetype(16) << 20;
    if (length < 2 * pieceBytes)
        return fill(0, length);
    // Asked once: the system reads a file to tell.
    static const qsizetype cores = qMax(1u, std::thread::hardware_concurrency());
    const qsizetype threads = qBound<qsizetype>(1, length / pieceBytes, qMin<qsizetype>(4, cores));
    if (threads == 1)
        return fill(0, length);
    const qsizetype step = (length / threads + 4095) & ~qsizetype(4095);
    struct Piece
    {
        qsizetype from;
        qsizetype size;
        std::future<qsizetype> filling;
    };
    std::vector<Piece> pieces;
    for (qsizetype from = 0; from < length; from += step)
        pieces.push_back({from, qMin(step, length - from), {}});
    for (size_t i = 1; i < pieces.size(); ++i) {
        try {
            pieces[i].filling =
                std::async(std::launch::async, [&fill, from = pieces[i].from, size = pieces[i].size] {
                    return fill(from, size);
                });
        } catch (const std::system_error &) {
            // No thread to spare: this one fills the piece below.
        }
    }
    // This thread fills the first piece and any other no thread took, then
    // waits for every piece, even after one failed: they all write into the
    // same buffer.
    qsizetype got = 0;
    bool whole = true;
    std::exception_ptr failed;
    for (Piece &piece : pieces) {
        qsizetype n = 0;
        try {
            n = piece.filling.valid() ? piece.filling.get() : fill(piece.from, piece.size);
        } catch (...) {
            if (!failed)
                failed = std::current_exception();
        }
        if (whole)
            got += n;
        whole = whole && n == piece.size;
    }
    if (failed)
        std::rethrow_exception(failed);
    return got;
}

// Copies the bytes [from, from + size) of `pieces` laid end to end to `to`
// at the same place.
void copyRange(const ByteSlices &pieces, qsizetype from, qsizetype size, char *to)
{
    qsizetype at = 0; // where the current piece starts
    for (const QByteArrayView &piece : pieces) {
        if (size == 0)
            break;
        const qsizetype end = at + piece.size();
        if (end > from) {
            const qsizetype skip = from - at;
            const qsizetype n = qMin(piece.size() - skip, size);
            std::memcpy(to + from, piece.data() + skip, size_t(n));
            from += n;
            size -= n;
        }
        at = end;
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
    fillInPieces(out.size(), [&pieces, to](qsizetype from, qsizetype size) {
        copyRange(pieces, from, size, to);
        return size;
    });
    return out;
}

void readRange(int fd, qint64 offset, qint64 length, QByteArray &out)
{
    out.resize(qsizetype(qMax<qint64>(length, 0)));
    out.resize(preadFully(fd, out.data(), out.size(), offset));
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
    // No huge pages here: where the system has had none free for a while
    // (after any pause), asking for them stalls the read while memory is
    // made ready; a start with a big list took twice as long.
    // The measured size at once; what follows a gap (a file cut shorter
    // meanwhile) and what the file grew by is read below.
    char *to = out.data();
    qsizetype got = fillInPieces(want, [fd, to, offset](qsizetype from, qsizetype size) {
        return preadFully(fd, to + from, size, offset + from);
    });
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
