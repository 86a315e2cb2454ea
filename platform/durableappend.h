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
    // Opens `path` for appending, creating it when missing. Throws AppError.
    explicit DurableAppend(const QString &path);
    ~DurableAppend();
    DurableAppend(const DurableAppend &) = delete;
    DurableAppend &operator=(const DurableAppend &) = delete;

    // The open file's identity now. Throws AppError.
    FileIdentity identity() const;

    // Appends `bytes` in one write and flushes them. On failure the file is
    // cut back to where the bytes began (unless another program has appended
    // after them meanwhile) and the AppError is thrown.
    void write(const QByteArray &bytes);

    // Closes the file, reporting a late write failure. Throws AppError.
    void close();

private:
    void rollBack(qint64 start, qint64 end);

    QString m_path;
    int m_fd = -1;
};
