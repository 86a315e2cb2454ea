#pragma once

#include <QString>
#include <QStringList>

// Starts the program at the absolute path `program` with `arguments` (given
// to it as they are, no shell in between), in `directory` (the caller's own
// when empty), detached: in a session of its own, not a child of this
// process, so it outlives the program and never becomes a zombie here.
// Returns at once, before the program has done anything: 0 once it runs, or
// the system error (errno) that kept it from starting (the folder refused or
// missing, the file not a program...).
int startDetached(const QString &program, const QStringList &arguments, const QString &directory);
