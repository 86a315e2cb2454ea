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
// (another owner, a link, or not a folder): nothing may be put there.
bool make(const QString &path);

// A private folder for this run only, for when the usual one cannot be used:
// made new (mode 0700, a name nobody can guess) in the system's temporary
// folder. Without "/" at the end; empty when even that cannot be made.
QString makeFallback();

} // namespace PrivateFolder
