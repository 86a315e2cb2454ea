#pragma once

#include "testrerun.h"

#include <QString>
#include <QTemporaryDir>

// A small file system in memory, mounted on a fresh folder, for tests of a
// full disk or a read-only file system. Mounting needs the right to do so:
// root has it, an ordinary user has it in a user and mount namespace of its
// own (GLEANBOX_SMALL_TMPFS below).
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

// Mounts a SmallTmpfs of `bytes` as `fs` for the test function under way.
// Where this user may not mount one, the function runs again in a user and
// mount namespace of its own and ends with that run's result; it skips,
// saying why, only where that cannot be done either.
#define GLEANBOX_SMALL_TMPFS(fs, bytes)                                                                          \
    SmallTmpfs fs(bytes);                                                                                        \
    if (!fs.mounted()) {                                                                                         \
        if (TestRerun::isRerun())                                                                                \
            QSKIP(qPrintable(fs.why()));                                                                         \
        GLEANBOX_END_WITH_RERUN(TestRerun::inMountNamespace(), fs.why());                                        \
    }
