#pragma once

#include <QString>
#include <QtGlobal>

struct stat;

// What tells one state of a file from another without reading it: which file
// it is (device and inode) and its size and change times, to the nanosecond.
// Another program that appends, rewrites in place or renames a new file over
// it changes at least one of them.
struct FileIdentity
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    // The user who owns it.
    quint32 owner = 0;

    // The identity of the file at `path` (following links); `exists` is
    // false when there is none. Throws AppError when it cannot be examined.
    static FileIdentity of(const QString &path);
    // The identity of an open file. Throws AppError.
    static FileIdentity ofDescriptor(int fd);
    // The same, telling whether the open file is a folder.
    static FileIdentity ofDescriptor(int fd, bool &isFolder);
    // The identity that a look at the file found.
    static FileIdentity ofStat(const struct stat &st);

    // Whether both name the same file on disk, whatever its content.
    bool sameFile(const FileIdentity &other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};
