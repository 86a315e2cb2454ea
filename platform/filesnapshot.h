#pragma once

#include "fileidentity.h"

#include <QByteArray>
#include <QString>

#include <optional>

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

    const QString &path() const { return m_path; }
    const QByteArray &bytes() const { return m_bytes; }
    const FileIdentity &identity() const { return m_identity; }

    // What the file that was read holds from `offset` on now (it may have
    // grown since, even after it lost its name). Throws AppError.
    QByteArray bytesFrom(qint64 offset) const;

    // Whether some process, this one included, holds the file that was read
    // open for writing; nothing when the system cannot tell (a file system
    // without leases, a file of another owner).
    std::optional<bool> openForWriting() const;

private:
    QString m_path;
    QByteArray m_bytes;
    FileIdentity m_identity;
    int m_fd = -1;
};
