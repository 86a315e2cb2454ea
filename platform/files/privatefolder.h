#pragma once

#include <QString>

// Folders that only the user may enter, for files that must not be readable by
// other users of the machine (copies of the lists, the program's endpoints).
namespace PrivateFolder {

// The per-user cache folder of the program: $XDG_CACHE_HOME/gleanbox when that
// is an absolute path, else ~/.cache/gleanbox. Without "/" at the end.
QString cacheFolder();

// Creates `path` and any missing folders above it with mode 0700; a folder
// of the user's own that already exists is made 0700 as well. Returns false
// when the folder cannot be made or is not the user's own private folder
// (another owner, or not a folder).
bool make(const QString &path);

} // namespace PrivateFolder
