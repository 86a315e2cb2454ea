#pragma once

#include "filedescriptor.h"
#include "fileidentity.h"

#include <QString>

// The one way the program opens a file in its lists folder, its private
// folders and TEMP, any of which other users may share. Only a regular file
// is opened: a FIFO or a device would hang the window or never end. A final
// symbolic link is followed only when
//   - the folder holding it can be written by its owner alone, who is the
//     user (or root), so nobody else can have planted it;
//   - it leads straight (no second link) to a file in a folder that is the
//     same kind of folder; and
//   - that file is owned by the user (or root).
// Anything else is refused with an AppError naming the file, before a byte
// is read or written.
namespace SafeOpen {

// Opens `path` with the flags of open(2) (O_RDONLY, O_WRONLY | O_CREAT...;
// close-on-exec added; O_TRUNC cuts the file only once it has been found to
// be one that may be opened). `identity`, when given, receives the open
// file's identity. Throws AppError: the system's refusal as
// AppError::fromErrno, a folder as AppError::pathAccess, the rest as above.
FileDescriptor open(const QString &path, int flags, unsigned mode = 0666, FileIdentity *identity = nullptr);

// The file that a whole-file replacement renames its new file over: the file
// that `path`'s final link leads to when the link may be followed, else
// `path` itself (which create() then refuses when it is a link). Never throws.
QString replaceTarget(const QString &path);

// Throws AppError when the new file of a replacement may not be renamed over
// `path` (from replaceTarget()): a link not followed, or no regular file.
void checkReplaceable(const QString &path);

} // namespace SafeOpen
