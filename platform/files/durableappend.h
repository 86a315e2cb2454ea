#pragma once

#include "fileidentity.h"

#include <QByteArray>
#include <QString>

// An append that is on the disk when it returns, or not in the file at all:
// bytes that could not all be written or flushed (a full disk) are cut off
// again, so no cut item is left behind for the next reading.
class DurableAppend
{
public:
    // What an opening does when there is no file under the name.
    enum class Missing {
        // Fails with "File not found": another program may be replacing the
        // file, and a new one made now would be thrown away by its rename.
        Fail,
        // Creates the file.
        Create,
    };

    // Opens `path` for appending. Throws AppError.
    explicit DurableAppend(const QString &path, Missing missing = Missing::Fail);
    ~DurableAppend();
    DurableAppend(const DurableAppend &) = delete;
    DurableAppend &operator=(const DurableAppend &) = delete;

    // The open file's identity now. Throws AppError.
    FileIdentity identity() const;
    // Whether the name still leads to the open file: one renamed away or
    // deleted since it was opened has lost it. Throws AppError.
    bool stillNamed() const;

    // Appends `bytes` in one write and flushes them. On failure the file is
    // cut back to where the bytes began (unless another program has appended
    // after them meanwhile) and the AppError is thrown.
    void write(const QByteArray &bytes);

    // Closes the file, reporting a late write failure. Throws AppError.
    void close();

    // Undoes an append that a kill cut short: when the file at `path` is
    // still the file `inode` and ends inside the `length` bytes appended from
    // `offset`, and the bytes there are the start of `head` (the append's
    // first bytes, not a line another program appended after the kill), they
    // are cut off and the file flushed. Returns whether it cut; a file it
    // cannot open or examine is let be.
    static bool cutShortAppend(const QString &path, quint64 inode, qint64 offset, qint64 length,
                               const QByteArray &head);

private:
    void rollBack(qint64 start, qint64 end);

    QString m_path;
    int m_fd = -1;
};
