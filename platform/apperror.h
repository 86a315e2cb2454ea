#pragma once

#include <QString>
#include <exception>

// The one error type that services and procedures throw. It carries the
// program's error number (53 file not found, 70 permission denied, 75 path or
// file access error, 521 clipboard busy, ...) and a description for the user.
class AppError : public std::exception
{
public:
    AppError(int number, QString description);

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override;

    // The same error, naming the file it was met on. Only files other than
    // the settings file are named this way, so a report can tell a list file
    // that refuses writing from the settings file's own trouble.
    AppError aboutFile(const QString &path) const;
    // The file named by aboutFile(); empty when none was.
    const QString &path() const { return m_path; }
    // The system refused the access: no permission for the file or its
    // folder, or a read-only file system (70 or 75, from fromErrno()). Not
    // set for a folder where a file should be, which is also a 75.
    bool refusesWriting() const { return m_refused; }

    // The number of clipboardBusy(): callers that retry a busy clipboard test for it.
    static constexpr int clipboardBusyNumber = 521;

    // Well-known failures, so every layer words them the same way.
    static AppError fileNotFound();
    static AppError permissionDenied();
    static AppError pathAccess();
    static AppError pathNotFound();
    static AppError subscriptOutOfRange();
    static AppError clipboardBusy();
    static AppError outOfMemory();
    // A file of the program's folders that is no regular file (a FIFO, a
    // device), which is neither read nor written (68, naming it). Not 70 or
    // 75, which the report takes for the settings file's.
    static AppError notRegularFile(const QString &path);
    // A symbolic link that is not followed: another user may have made it, or
    // it leads to a file of another user (52, naming it).
    static AppError linkNotFollowed(const QString &path);

    // Maps a system error code met while opening, reading or writing `path`.
    // `creating` tells whether the file may not exist yet (writes), which
    // separates a folder that refuses a new file (75) from a file that
    // refuses writing (70).
    static AppError fromErrno(int err, bool creating);

private:
    int m_number;
    QString m_description;
    QString m_path;
    bool m_refused = false;
    QByteArray m_what;
};
