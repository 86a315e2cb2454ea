#pragma once

#include <QString>
#include <QtGlobal>

// Reads a file front to back in pieces the caller chooses, so a large file is
// examined without holding all of it. Failures are raised as AppError with the
// numbers of TextFile::read.
class FileReader
{
public:
    // Opens the file; throws 53 when it does not exist, 70 when it cannot be read.
    explicit FileReader(const QString &path);
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    // Reads up to `max` bytes into `buffer`; 0 at the end of the file.
    qsizetype read(char *buffer, qsizetype max);

private:
    int m_fd = -1;
};
