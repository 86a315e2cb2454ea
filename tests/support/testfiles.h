#pragma once

#include <QByteArray>
#include <QString>

// The bytes of the file at `path`, or "<missing>" when it cannot be read.
QByteArray readBytes(const QString &path);
// Writes `bytes` as the whole file at `path`; a failure stops the test program.
void writeBytes(const QString &path, const QByteArray &bytes);

// Lines "item from" .. "item to" joined by CR LF.
QByteArray numberedLines(int from, int to);

// Waits until a file written now gets a later modification time than `path`
// has: the file system's clock ticks coarsely, and a change within the tick
// of the last write would leave the file's identity as it was, as for any
// other program. A file system whose clock does not move stops the test program.
void waitForTheNextFileTime(const QString &path);
