#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What a conflict copy adds to its list: the copy's items that the list
// lacks, counted with their repeats (a copy holding an item twice adds it
// once to a list that holds it once), appended after the list's own lines in
// the copy's order. The list keeps every line it has, so nothing is ever lost
// by a merge: an item erased on one side and still in the other side's copy
// comes back. Items compare byte for byte; blank lines are no items.
namespace ConflictMerge {

struct Result
{
    // The list's bytes as they were, followed by the added items.
    QByteArray content;
    // How many items were added.
    int added = 0;
};

Result merge(QByteArrayView list, QByteArrayView copy);

} // namespace ConflictMerge
