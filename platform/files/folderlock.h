#pragma once

#include <QString>

// An exclusive lock on a lists folder, held by the program that writes its
// lists: the running window for its whole life, or one command line for its
// one write. It is an flock on the folder's ".gleanbox.lock", so the system
// lets it go when the holder dies, however it dies.
class FolderLock
{
public:
    // `folder` ends in "/".
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Takes the lock when nobody holds it; returns at once. False when it is
    // held elsewhere or the lock file cannot be opened (error() then says why).
    bool tryLock();
    bool isLocked() const { return m_fd >= 0 && m_locked; }
    // The open lock file, -1 before tryLock() opened it.
    int descriptor() const { return m_fd; }
    void unlock();
    // Why the lock file could not be opened (a folder that refuses a new
    // file: no program can write there either); empty when it could.
    const QString &error() const { return m_error; }
    // Whether the lock file is there but is no file the program may use (a
    // FIFO, a device, a link another user may have planted): then nobody
    // holds the folder, and nobody may write its lists as though it were
    // free. error() names it.
    bool refused() const { return m_refused; }

    static QString lockPath(const QString &folder);

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_locked = false;
    bool m_refused = false;
};
