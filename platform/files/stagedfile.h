#pragma once

#include "fileidentity.h"
#include "textfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

class FileDescriptor;

// A new content for a file, written to a new file beside it and flushed, then
// renamed over it in one step: at every moment, across a kill and a power cut,
// the path holds either the complete old or the complete new content. The new
// file gets the old file's permission bits (and its owner where allowed).
// The path gets a new inode; a program that keeps the old file open goes on
// seeing the old content.
//
// Staged files are named ".<name>.<pid>-<n>.<kind>" in the target's folder, so
// the next opening can find what a killed program left behind (leftovers()).
class StagedFile
{
public:
    // A link is followed where SafeOpen follows it: the file it points to is
    // replaced, not the link. Another link is refused by write() and copy().
    explicit StagedFile(const QString &target);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // The staged file takes its permission bits from `model` instead of the
    // target: a copy of a list keeps the list's bits, whatever the old copy had.
    void setPermissionsFrom(const QString &model) { m_permissionsFrom = model; }

    // Creates the staged file, writes `bytes` and gives it the target's
    // permission bits; the disk starts writing it at once. Throws AppError;
    // the target is untouched.
    void write(const QByteArray &bytes);
    void write(const ByteSlices &pieces);
    // The same with a copy of the first `size` bytes of the open file
    // `source`, made inside the kernel (shared blocks where the file system
    // has them, else a copy in the kernel), so the bytes never pass through
    // the program. The disk is not started on it.
    void copy(int source, qint64 size);
    // Waits until the staged file is on the disk. Throws AppError.
    void flush();
    // Renames the flushed staged file to the kind `kind`, which tells the
    // next opening that it is complete (and whatever else `kind` says).
    void markReady(const QString &kind);
    // Renames the flushed staged file over the target. Throws AppError,
    // leaving the target as it was. The folder is not flushed yet (syncFolder()).
    void commit();
    // What commitExchange() found under the target's name.
    enum class Exchange {
        // The file `expected`: the new content is in its place.
        Committed,
        // No file: nothing was put in place, so none is made under the name.
        NameGone,
        // Another file (a program replaced the target meanwhile): it was put
        // back, and the staged file waits as before.
        NotAsRead,
    };
    // Puts the flushed staged file in the target's place only if the file it
    // displaces is `expected` (the same file, whatever it holds now), in one
    // step: the two swap names, the displaced file is checked and removed,
    // or swapped back. A file system that cannot swap names gets a rename
    // over a target that is there. Throws AppError, leaving the target as it was.
    Exchange commitExchange(const FileIdentity &expected);
    // Renames the staged file over the target without waiting for the disk,
    // for a copy whose loss in a power cut costs nothing: the path then holds
    // the old or the new content, or after a power cut possibly a short one.
    void commitUnflushed();

    // The file that is replaced (after following links) and its folder.
    const QString &target() const { return m_target; }
    QString folder() const;
    // Where the staged file is now.
    const QString &stagedPath() const { return m_staged; }
    // The new file just after commit() renamed it over the target: the
    // target has this identity until somebody changes or replaces it.
    const FileIdentity &committedIdentity() const { return m_committedIdentity; }

    // Writes `bytes` over `path` as above, the folder flushed too; the bits
    // come from `permissionsFrom` when it is given. Throws AppError.
    static void replace(const QString &path, const QByteArray &bytes, const QString &permissionsFrom = QString());
    // Flushes a folder, making the renames and new names in it durable.
    // A file system that cannot flush folders is let be. Throws AppError.
    static void syncFolder(const QString &folder);

    // A name for a record of kind `kind` about `target`, in the same scheme as
    // staged files, so leftovers() finds it too.
    static QString recordPath(const QString &target, const QString &kind);
    // Creates the empty record `path` (a name from recordPath()), which must
    // not exist yet. Throws AppError.
    static void createRecord(const QString &path);
    // Removes a record or a leftover; one that is already gone is let be.
    static void remove(const QString &path);
    // Renames the complete leftover `path` over `target`; false when the
    // system refuses.
    static bool renameOver(const QString &path, const QString &target);

    // Staged files and records of `target` whose process no longer runs, or
    // that this process left and is no longer writing.
    struct Leftover
    {
        QString path;
        QString kind;
    };
    static QList<Leftover> leftovers(const QString &target);
    // Removes every leftover of `target`; returns how many there were.
    static int removeLeftovers(const QString &target);

private:
    void create();
    void renameOverTarget();
    void noteCommitted(const FileDescriptor &ours);
    void takePermissions();

    QString m_target;
    QString m_staged;
    QString m_permissionsFrom;
    int m_fd = -1;
    FileIdentity m_committedIdentity;
    bool m_created = false;
    bool m_committed = false;
};
