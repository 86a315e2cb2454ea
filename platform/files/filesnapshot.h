#pragma once

#include "fileidentity.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

// A file's whole content together with the identity it had while it was read,
// so a later rewrite can tell whether another program changed the file since.
// The snapshot keeps the file open: after a new file has been renamed over
// it, what another program still appends to this one can be read from here.
class FileSnapshot
{
public:
    FileSnapshot() = default;
    ~FileSnapshot();
    FileSnapshot(FileSnapshot &&other) noexcept;
    FileSnapshot &operator=(FileSnapshot &&other) noexcept;
    FileSnapshot(const FileSnapshot &) = delete;
    FileSnapshot &operator=(const FileSnapshot &) = delete;

    // Reads `path` whole. The bytes and the identity agree: a file that
    // changes while it is read is read again. Throws AppError (53 when the
    // file does not exist, 75 for a folder).
    static FileSnapshot read(const QString &path);
    // The same into `buffer`, whose memory is used again when it is not
    // shared and big enough: reading a list again need not map fresh pages.
    static FileSnapshot read(const QString &path, QByteArray buffer);
    // The same from `offset` on: bytes() then holds only what follows it
    // (what a program appended to a file that was read before), while the
    // identity is the whole file's. Throws AppError.
    static FileSnapshot readFrom(const QString &path, qint64 offset, QByteArray buffer = QByteArray());
    // read() for a file that may hold at most `limit` bytes: one that is
    // larger when it has been opened is not read (no bytes, its identity
    // telling its size), and of one that grows meanwhile no more than
    // `limit` bytes are read (its identity then tells the larger size).
    static FileSnapshot readAtMost(const QString &path, qint64 limit);
    // Opens `path` without reading it: the snapshot holds the open file and
    // its identity now, and no bytes, for a look through it in pieces
    // (TextFile::readRange on descriptor()). Throws AppError as read() does.
    static FileSnapshot open(const QString &path);
    // Reads the file that open() opened, whole, as read() does: for a caller
    // that starts something else on descriptor() first. Throws AppError.
    void readOpenedFile() { readOpened(0); }
    // read() for a file whose bytes the caller already holds: when `path`
    // still has the identity `held` was read with, the snapshot takes `held`
    // (shared, not copied) instead of reading the file again.
    static FileSnapshot read(const QString &path, const QByteArray &held, const FileIdentity &heldIdentity);

    const QString &path() const { return m_path; }
    const QByteArray &bytes() const { return m_bytes; }
    const FileIdentity &identity() const { return m_identity; }
    // Hands the bytes over (the snapshot then holds none), so that they are
    // kept once, not copied.
    QByteArray takeBytes() { return std::exchange(m_bytes, QByteArray()); }
    // The file that was read, open for reading; -1 when none was.
    int descriptor() const { return m_fd; }

    // What the file that was read holds from `offset` on now (it may have
    // grown since, even after it lost its name). Throws AppError.
    QByteArray bytesFrom(qint64 offset) const;

    // Whether some process, this one included, holds the file that was read
    // open for writing; nothing when the system cannot tell (a file system
    // without leases, a file of another owner).
    std::optional<bool> openForWriting() const;

private:
    void closeFile();
    // Reads the open file from `offset` on into the bytes, again while it
    // changes during the read.
    void readOpened(qint64 offset, qint64 limit = -1);

    QString m_path;
    QByteArray m_bytes;
    FileIdentity m_identity;
    int m_fd = -1;
};
