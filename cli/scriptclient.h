#pragma once

#include "commandline.h"
#include "scriptcommands.h"

#include <QString>

// A command of the command line, carried out once: through the copy that
// runs on the lists folder when there is one (the window then shows the
// change at once), else, for a list command, straight on the list files while
// holding the folder's lock, so the two never write at the same time.
namespace ScriptClient {

// How long a running copy may take to acknowledge a request.
inline constexpr int answerWaitMs = 2000;
// How long a caller waits for the answer once the copy has acknowledged its
// request: the window serves a request at once, whatever it is doing, but
// callers that came before may be served first.
inline constexpr int workWaitMs = 30000;

// Runs `request` for the lists folder `folder` (ending in "/"). `lockWaitMs`
// bounds the wait for a folder held by another command line or a copy that
// is still starting.
ScriptResult run(const CommandLine::Request &request, const QString &folder, int lockWaitMs = 30000);

// Whether `action` needs a running window (--show, --quit).
bool needsWindow(CommandLine::Action action);

} // namespace ScriptClient
