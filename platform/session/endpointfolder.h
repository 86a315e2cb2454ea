#pragma once

#include <QString>

// The folder where the program's endpoints lie (the sockets through which a
// start or a command line reaches the running window). Another user who
// could enter it could take an endpoint first, or listen in; so only a real
// folder (no link) of the user's own that nobody else may enter is used.
namespace EndpointFolder {

struct Choice
{
    // The folder, without "/" at the end; empty when none will do.
    QString folder;
    // What the user should know: a runtime folder that was passed over and
    // why. Empty when there is nothing to tell.
    QString notice;
};

// $XDG_RUNTIME_DIR; else, or when that will not do, the private cache
// folder. A window whose endpoint lies elsewhere than a caller's own choice
// is found through its record (EndpointRecord).
Choice choose();

// Why `path` will not do for the endpoints; empty when it will. A folder of
// the user's own that others may enter is closed to them first.
QString refusal(const QString &path);

} // namespace EndpointFolder
