#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// The bytes that name `path` to the system's file calls: the one encoding of
// paths in the program.
QByteArray nativePath(const QString &path);

// An open file of the system, closed when the object goes, whatever way it
// goes (an exception, running out of memory included).
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    // Opens `path` with the flags of open(2) (close-on-exec added); not open
    // when the system refuses, errno telling why.
    static FileDescriptor open(const QString &path, int flags, unsigned mode = 0);

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    // Hands the open file over to the caller, who closes it.
    int release() { return std::exchange(m_fd, -1); }
    // Closes the file, reporting a late write failure (on network file
    // systems) as AppError.
    void closeChecked();

private:
    int m_fd = -1;
};
