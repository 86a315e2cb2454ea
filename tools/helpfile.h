#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The help file "Help.txt" beside the program, shown by Help Topics one row
// a line. A line ends at CR LF, at a lone CR or at a lone LF,
// as in the list files.
namespace HelpFile {

// The rows for the file's bytes: each line with one space in front. A final
// line end adds no row.
QStringList rows(QByteArrayView bytes);

// The rows of the file at `path`; none when the file does not exist. Throws
// AppError when it exists but cannot be read.
QStringList read(const QString &path);

} // namespace HelpFile
