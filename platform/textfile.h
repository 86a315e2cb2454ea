#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes of the program's plain text files, with
// failures raised as AppError carrying the program's error numbers.
namespace TextFile {

// The file's bytes. Throws 53 when it does not exist, 70 when it cannot be read.
QByteArray read(const QString &path);

// Replaces the file's content with `bytes`, creating it when missing. The file
// keeps its identity (same inode, permissions), as other programs may hold it.
void write(const QString &path, const QByteArray &bytes);

// Appends `bytes` at the end of the file, creating it when missing.
void append(const QString &path, const QByteArray &bytes);

} // namespace TextFile
