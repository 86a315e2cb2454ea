#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system in memory, mounted on a fresh folder, for tests of a
// full disk or a read-only file system. Mounting needs the right to do so
// (root, outside a container that forbids it): a test skips when mounted()
// is false, naming why().
class SmallTmpfs
{
public:
    explicit SmallTmpfs(qint64 bytes);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &why() const { return m_why; }
    // The mounted folder, ending without "/".
    QString path() const { return m_dir.path(); }
    // Makes the file system read-only; false when that fails.
    bool remountReadOnly();
    // Fills the free space with a file, so the next write meets a full disk.
    void fill();

private:
    QTemporaryDir m_dir;
    qint64 m_bytes;
    bool m_mounted = false;
    QString m_why;
};
