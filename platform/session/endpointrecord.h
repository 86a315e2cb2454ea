#pragma once

#include <QString>

#include <optional>

// The running window's note of where it listens, kept in the lock file it
// holds (".gleanbox.lock" in the lists folder), so a command line whose own
// environment would look elsewhere (cron, su, sudo -u: no or another
// XDG_RUNTIME_DIR) still finds it. Others may write a shared lists folder, so
// a note is believed only when it names this folder's endpoint in a private
// folder of the user's own and a socket of the user's there; the call itself
// checks who listens.
namespace EndpointRecord {

// Writes `endpoint` into the lock file at `lockPath`, which the caller holds
// as the file `heldFd` is open on. False when it cannot be written (a lock
// file of another user's in a shared folder): callers then only find the
// window through their own choice of endpoint.
bool write(const QString &lockPath, int heldFd, const QString &endpoint);

// The endpoint recorded for the lists folder `folder` (ending in "/"), when
// the note is there and can be believed.
std::optional<QString> read(const QString &folder);

} // namespace EndpointRecord
