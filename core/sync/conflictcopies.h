#pragma once

#include "fileidentity.h"

#include <QSet>
#include <QString>

class Desk;
class FileSnapshot;
class ErrorReport;
class Feedback;
class ListStore;

// The conflict copies that a sync engine leaves beside the list files
// (ConflictNames), merged back into their lists (ConflictMerge) and then
// removed. Each merge is one rewrite through the list writer (for the shown
// list the rewrite transaction, which reloads it), so a kill leaves the list
// whole, old or merged, and the copy in place until the merged list is;
// merging a copy again adds nothing.
class ConflictCopies
{
public:
    // A copy larger than this is no list a person made: it stays where it is,
    // for the user to look at. Only a regular file owned by the user or by
    // the folder's owner is merged; any other is reported and left alone.
    static constexpr qint64 largestCopy = qint64(64) << 20;

    ConflictCopies(ErrorReport &errors, Desk &desk, Feedback &feedback, ListStore &list);

    struct Outcome
    {
        // Copies of the shown list merged and removed.
        int copies = 0;
        // Items they added to it.
        int added = 0;
        // Copies left where they are because they are too large.
        int tooLarge = 0;
    };

    // Merges every conflict copy in `folder` (ending in "/") into its list
    // file there; copies of a list whose file is not there wait. The shown
    // list is reloaded after its merge and the status line says "merged N
    // from a conflict copy". A failure is reported with the fatal flag clear
    // and that copy is left alone until it changes. Returns what went into
    // the shown list.
    Outcome mergeAll(const QString &folder);

private:
    // Merge the copy into the list; false when the list kept changing, or
    // the failure was reported.
    bool mergeIntoShown(const QString &copyPath, const FileSnapshot &copy, int &added);
    bool mergeIntoStored(const QString &copyPath, const FileSnapshot &copy, const QString &listPath);
    static void removeIfUnchanged(const QString &copyPath, const FileIdentity &read);

    ErrorReport &m_errors;
    Desk &m_desk;
    Feedback &m_feedback;
    ListStore &m_list;
    // Copies not to try again while they stay as they are (name and identity).
    QSet<QString> m_leftAlone;
};
