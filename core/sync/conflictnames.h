#pragma once

#include <QString>
#include <QStringList>

// The names under which file-sync engines keep the losing side of two
// changes made to one list file at once (a "conflict copy"), beside the list
// file itself. Each engine is recognised by its own documented pattern:
//
//   Syncthing        Gleanbox<n>.sync-conflict-<YYYYMMDD>-<HHMMSS>[-<device>].txt
//                    (a copy of a copy carries the part twice)
//   Dropbox          Gleanbox<n> (<who>'s conflicted copy <YYYY-MM-DD>[ (<k>)]).txt
//   Nextcloud and    Gleanbox<n> (conflicted copy <YYYY-MM-DD> <HHMMSS>).txt
//   ownCloud         Gleanbox<n>_conflict-<YYYYMMDD>-<HHMMSS>.txt (older clients)
//   Seafile          Gleanbox<n> (SFConflict <who> <YYYY-MM-DD-HH-MM-SS>).txt
namespace ConflictNames {

// The list number (1..99) whose conflict copy `fileName` (a name without
// folder) is, or 0 when it is none.
int listOfConflictCopy(const QString &fileName);

// The conflict copies of the list file `listPath` ("Gleanbox<n>.txt") in its
// folder, as paths; none for a file of another name.
QStringList copiesOf(const QString &listPath);

} // namespace ConflictNames
