#pragma once

#include <QByteArray>

// List files the benchmarks measure on: `count` items of `length` characters,
// separated by CR LF, with no line end after the last.
QByteArray benchListFile(int count, int length);

// The large list: 1000 items of 64 KiB each (a 64 MiB file).
inline QByteArray largeListFile() { return benchListFile(1000, 64 * 1024); }
