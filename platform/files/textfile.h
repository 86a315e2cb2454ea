#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Pieces of a file's content, written one after another. They point into
// buffers that the caller keeps, so a rewrite that keeps most of a file can
// write it without first copying it into one buffer.
using ByteSlices = QList<QByteArrayView>;

// Whole-file reads and writes of the program's plain text files, with
// failures raised as AppError carrying the program's error numbers.
namespace TextFile {

// The file's bytes. Throws 53 when it does not exist, 70 when it cannot be read.
QByteArray read(const QString &path);

// Replaces the file's content with `bytes`, creating it when missing. The file
// keeps its identity (same inode, permissions), as other programs may hold it.
void write(const QString &path, const QByteArray &bytes);
void write(const QString &path, const ByteSlices &pieces);

// The same for a scratch file that nobody reads while it is written: the new
// bytes are written over the old ones and the file is then cut to their
// length, so the old content need not be thrown away (and waited for, while
// the disk still writes it) before the new one is written. When
// `permissionsFrom` is given, the file gets that file's permission bits
// before anything is written to it (a copy of a list is as private as the list).
void overwrite(const QString &path, const ByteSlices &pieces, const QString &permissionsFrom = QString());

// Appends `bytes` at the end of the file, creating it when missing.
void append(const QString &path, const QByteArray &bytes);

// Writes every piece to the open file `fd`. Throws AppError; `creating`
// tells, as for AppError::fromErrno, whether the file is a new one.
void writeAllTo(int fd, const ByteSlices &pieces, bool creating);

// The number of bytes of all pieces.
qsizetype totalSize(const ByteSlices &pieces);

// The pieces one after another in one new buffer. Throws std::bad_alloc.
QByteArray joined(const ByteSlices &pieces);

// Reads at most `length` bytes of an open file from `offset` into `out`
// (replacing it): fewer at the file's end. Throws AppError.
void readRange(int fd, qint64 offset, qint64 length, QByteArray &out);

// Reads an open file from `offset` to its end into `out` (replacing it);
// `expected` is the size to make room for, and a file that grows while it is
// read is followed, but never past `limit` bytes (by default twice
// `expected` and 1 MiB more). Throws AppError.
void readFrom(int fd, qint64 offset, qint64 expected, QByteArray &out, qint64 limit = -1);

} // namespace TextFile
