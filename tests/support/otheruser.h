#pragma once

#include <QString>
#include <QStringList>

// Another user of the machine, for what someone else could do to a folder
// the user shares: the user "nobody", reached with setpriv.
namespace OtherUser {

// Why this machine cannot run a command as another user (the tests are
// then not run as root, or setpriv is missing); empty when it can.
QString unavailable();

// Runs `program` with `arguments` as the other user and waits for it; true
// when it ran and exited with 0.
bool run(const QString &program, const QStringList &arguments);

// Makes `folder` one that the other user may enter and write, as a folder
// shared with a group or with everybody is, and lets it reach the folder
// by making each folder above it, up to `root`, one it may pass through.
void share(const QString &root, const QString &folder, unsigned mode = 01777);

} // namespace OtherUser
