#pragma once

#include "apperror.h"
#include "filesnapshot.h"
#include "listfilegrace.h"
#include "stagedfile.h"
#include "textfile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <variant>

class DurableAppend;

// A failed write of the list file, telling where the list is now.
class ListWriteError : public AppError
{
public:
    ListWriteError(const AppError &error, bool newContentInPlace)
        : AppError(error), m_newContentInPlace(newContentInPlace)
    {
    }
    // False: the list file still holds its complete old content. True: the
    // complete new content is in place, but not known to be safely on disk,
    // or lines another program added meanwhile could not be added back.
    bool newContentInPlace() const { return m_newContentInPlace; }

private:
    bool m_newContentInPlace;
};

// What an opening of a list found that a killed program had left unfinished,
// and what it did about it.
struct ListRecovery
{
    // Complete new contents that were waiting for their rename, put in place.
    int finished = 0;
    // Replacements given up: the list file keeps its complete old content.
    int undone = 0;
    // Appends that a kill cut short, removed so no cut item is shown.
    int cutItems = 0;

    bool any() const { return finished + undone + cutItems > 0; }
    // The status line's words for it, empty when there was nothing.
    QString statusText() const;
};

// Every write of a list file, made safe against a kill, a power cut and
// another program that writes the same file:
//
// - a rewrite puts the whole new content in a new file beside the list file,
//   flushes it, marks it complete (the mark names the list file as it was
//   read), checks that the list file is still as read and swaps the new
//   file with it, keeping the swap only when the file it displaced is the
//   one read (a sync engine may replace or delete it between the check and
//   the swap). Lines another program only appended meanwhile are added after
//   the new content; any other change is left to the caller to redo. A list
//   file gone for a moment is waited for, and a missing one never made.
// - an append is recorded (its place and its first bytes) while it
//   runs, and flushed; a failed one is cut back.
// - the next opening of the list (recover()) finishes a rename that was
//   waiting when the program died, if the list file is still as that rewrite
//   read it, and otherwise undoes it; it cuts off an append that a kill cut
//   short, and removes what is left over.
class ListWriter
{
public:
    // How long a rewrite waits for another program that still holds the
    // replaced file open for writing, adding what it writes there.
    static constexpr int lateWriterWaitMs = 200;
    // How many times a rewrite redoes its work on a file that keeps changing
    // before it leaves the file alone.
    static constexpr int redoAttempts = 5;

    explicit ListWriter(const QString &listPath);

    // How long a write waits for a list file gone for a moment (a sync
    // engine replacing it) before it counts as missing.
    void setGraceMs(int ms) { m_graceMs = ms; }

    // The new content is the list file now. The file may hold more: lines
    // another program appended meanwhile, added after it (`carriedOver`).
    struct Replaced
    {
        bool carriedOver = false;
        // The new file as it was put in place: the list file is still that
        // file while it has this identity.
        FileIdentity identity;
    };
    // Another program changed the list file since it was read, in a way other
    // than appending lines: nothing was written, and `now` is what the file
    // holds instead, for the caller to redo its work on.
    struct Changed
    {
        FileSnapshot now;
    };
    using Replacement = std::variant<Replaced, Changed>;

    // Replaces the list file by `content`, which the caller computed from
    // `read`. Throws ListWriteError.
    Replacement replace(const FileSnapshot &read, const QByteArray &content);
    Replacement replace(const FileSnapshot &read, const ByteSlices &content);

    // The same in two steps, so the caller can do other work while the disk
    // writes the new file: stage() writes `content` (pieces that may point
    // into the snapshot) to the new file beside the list file; replace(read)
    // then does the rest. Both throw ListWriteError.
    void stage(const ByteSlices &content);
    Replacement replace(const FileSnapshot &read);

    // Where an append put its bytes: the file just before and just after them.
    struct Appended
    {
        FileIdentity before;
        FileIdentity after;
    };
    // Appends `bytes` (CR LF and an item, as intake builds them), flushed
    // before it returns. A list file gone for a moment is waited for, not
    // made (the grace); one still gone after it is made. Bytes that went into
    // a file that lost its name meanwhile go again to the file the name leads
    // to, unless a conflict copy of the list holds them. Throws AppError; the
    // file is then as it was.
    Appended append(const QByteArray &bytes);

    // Finishes or undoes what a killed program left unfinished in this list's
    // folder. Called by every opening of the list, before its backup copy is
    // made. Throws AppError.
    ListRecovery recover();

private:
    // The list file as it is when its name leads to one again.
    Changed changedTo();
    bool waitForName();
    std::unique_ptr<DurableAppend> openForAppend();
    bool heldByConflictCopy(const FileIdentity &file) const;
    Appended appendNamed(const QByteArray &bytes, bool recorded);
    Appended appendRecorded(DurableAppend &file, const QByteArray &bytes);
    // Creates the record of an append of `bytes` to `file`, on the disk
    // before the bytes are; returns its path.
    QString recordAppend(const DurableAppend &file, const QByteArray &bytes);
    bool onlyAppended(const FileSnapshot &read, const FileSnapshot &now) const;
    // Whether lines were carried over.
    bool carryOverLateLines(const FileSnapshot &read, bool contentEmpty);

    QString m_path;
    int m_graceMs = ListFileGrace::defaultGraceMs;
    // The new content stage() wrote, waiting for replace().
    struct Staged
    {
        std::unique_ptr<StagedFile> file;
        bool contentEmpty = false;
    };
    Staged m_staged;
};
