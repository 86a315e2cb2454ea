#pragma once

#include <QString>
#include <QtGlobal>

// A file's modification time, as nanoseconds since the epoch: fine enough to
// see a change that another program makes within the same second.
using FileTime = qint64;

// File attributes and times. Failures are raised as AppError.
class FileAttributes
{
public:
    virtual ~FileAttributes() = default;

    // The modification time of `path`; throws 53 when it does not exist.
    virtual FileTime modificationTime(const QString &path) = 0;
    // Whether `path` exists (file or folder).
    virtual bool exists(const QString &path) = 0;
    // Whether `path` is a folder.
    virtual bool isDirectory(const QString &path) = 0;
    // Whether nobody may write `path` (no write permission bit set).
    virtual bool isReadOnly(const QString &path) = 0;
    // Clears or sets all write permission bits of `path`.
    virtual void setReadOnly(const QString &path, bool readOnly) = 0;
};
