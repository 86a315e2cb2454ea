#include "listwriter.h"

#include "conflictnames.h"
#include "durableappend.h"
#include "faultpoints.h"
#include "fileidentity.h"
#include "listfilegrace.h"
#include "recoveryrecord.h"
#include "stagedfile.h"
#include "tailjoiner.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <new>

using FaultPoints::Point;

namespace {

AppError outOfMemory()
{
    return AppError(7, QStringLiteral("Out of memory"));
}

} // namespace

QString ListRecovery::statusText() const
{
    QStringList parts;
    if (finished > 0)
        parts.append(QStringLiteral("unfinished write finished"));
    if (undone > 0)
        parts.append(QStringLiteral("unfinished write undone"));
    if (cutItems > 0)
        parts.append(QStringLiteral("cut item removed"));
    return parts.join(QStringLiteral(", "));
}

ListWriter::ListWriter(const QString &listPath) : m_path(listPath) {}

bool ListWriter::onlyAppended(const FileSnapshot &read, const FileSnapshot &now) const
{
    if (!now.identity().sameFile(read.identity()) || !now.bytes().startsWith(read.bytes()))
        return false;
    // Bytes that go on with the last line change a line the new content may
    // have changed too: that is for the caller to redo.
    const QByteArrayView added = QByteArrayView(now.bytes()).sliced(read.bytes().size());
    return TailJoiner(read.bytes(), false).startsNewLine(added);
}

ListWriter::Replacement ListWriter::replace(const FileSnapshot &read, const QByteArray &content)
{
    return replace(read, ByteSlices{content});
}

ListWriter::Replacement ListWriter::replace(const FileSnapshot &read, const ByteSlices &content)
{
    stage(content);
    return replace(read);
}

void ListWriter::stage(const ByteSlices &content)
{
    m_staged.file = std::make_unique<StagedFile>(m_path);
    m_staged.contentEmpty = TextFile::totalSize(content) == 0;
    try {
        m_staged.file->write(content);
    } catch (const AppError &error) {
        m_staged.file.reset();
        throw ListWriteError(error, false);
    }
}

ListWriter::Replacement ListWriter::replace(const FileSnapshot &read)
{
    // Renamed into place or removed by the time this returns.
    const std::unique_ptr<StagedFile> staged = std::move(m_staged.file);
    Replaced replaced;
    try {
        if (!staged)
            throw AppError::fileNotFound();
        // The mark names the list file as this rewrite read it: only a list
        // file still in that state may be replaced by it after a kill.
        const FileIdentity &old = read.identity();
        staged->markReady(RecoveryRecord::ready(old).kind());
        FaultPoints::hit(Point::BeforeCheck, m_path);
        const FileIdentity named = FileIdentity::of(m_path);
        if (!named.exists)
            return changedTo();
        if (named != old) {
            FileSnapshot now = FileSnapshot::read(m_path);
            if (!onlyAppended(read, now))
                return Changed{std::move(now)};
        }
        // A sync engine may delete or replace the file between that check
        // and this step: the new file goes in only in place of the one read.
        if (staged->commitExchange(old) != StagedFile::Exchange::Committed)
            return changedTo();
        replaced.identity = staged->committedIdentity();
    } catch (const AppError &error) {
        throw ListWriteError(error, false);
    } catch (const std::bad_alloc &) {
        throw ListWriteError(outOfMemory(), false);
    }
    try {
        StagedFile::syncFolder(staged->folder());
        replaced.carriedOver = carryOverLateLines(read, m_staged.contentEmpty);
    } catch (const AppError &error) {
        throw ListWriteError(error, true);
    } catch (const std::bad_alloc &) {
        throw ListWriteError(outOfMemory(), true);
    }
    return replaced;
}

ListWriter::Changed ListWriter::changedTo()
{
    // A list file gone for a moment is read when it is back; one gone for
    // good is "File not found", and no new file is made under its name.
    for (;;) {
        if (!waitForName())
            throw AppError::fileNotFound();
        try {
            return Changed{FileSnapshot::read(m_path)};
        } catch (const AppError &error) {
            if (error.number() != AppError::fileNotFound().number())
                throw;
        }
    }
}

bool ListWriter::waitForName()
{
    ListFileGrace grace;
    grace.setGraceMs(m_graceMs);
    return grace.waitFor(m_path);
}

bool ListWriter::carryOverLateLines(const FileSnapshot &read, bool contentEmpty)
{
    // The replaced file lost its name, but a program that opened it before
    // the rename may still write to it: what it adds there is added here.
    TailJoiner joiner(read.bytes(), contentEmpty);
    qint64 consumed = read.bytes().size();
    bool first = true;
    bool carried = false;
    auto carry = [&] {
        const QByteArray tail = read.bytesFrom(consumed);
        if (tail.isEmpty())
            return;
        if (first && !joiner.startsNewLine(tail))
            joiner.forceNewLine();
        first = false;
        consumed += tail.size();
        const QByteArray joined = joiner.join(tail);
        if (joined.isEmpty())
            return;
        appendNamed(joined, false);
        carried = true;
    };
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        carry();
        // Once nobody holds the old file open for writing, nothing more can
        // reach it: its name now leads to the new file.
        const std::optional<bool> writers = read.openForWriting();
        if (writers != true || waited.elapsed() >= lateWriterWaitMs)
            break;
        QThread::msleep(1);
    }
    carry();
    return carried;
}

ListWriter::Appended ListWriter::append(const QByteArray &bytes)
{
    return appendNamed(bytes, true);
}

ListWriter::Appended ListWriter::appendNamed(const QByteArray &bytes, bool recorded)
{
    Appended where;
    if (bytes.isEmpty())
        return where;
    for (int attempt = 1;; ++attempt) {
        const std::unique_ptr<DurableAppend> file = openForAppend();
        if (recorded) {
            where = appendRecorded(*file, bytes);
        } else {
            where.before = file->identity();
            file->write(bytes);
            where.after = file->identity();
        }
        // A sync engine may have moved the file away meanwhile: bytes in a
        // conflict copy come back with its merge; bytes in a file that lost
        // its name otherwise go to the file the name leads to now.
        const bool kept = attempt == redoAttempts || file->stillNamed() || heldByConflictCopy(file->identity());
        file->close();
        if (kept)
            return where;
    }
}

std::unique_ptr<DurableAppend> ListWriter::openForAppend()
{
    for (;;) {
        try {
            return std::make_unique<DurableAppend>(m_path);
        } catch (const AppError &error) {
            if (error.number() != AppError::fileNotFound().number())
                throw;
        }
        // Missing for good once the grace is over: made, as an append to a
        // missing file always made it.
        if (!waitForName())
            return std::make_unique<DurableAppend>(m_path, DurableAppend::Missing::Create);
    }
}

bool ListWriter::heldByConflictCopy(const FileIdentity &file) const
{
    const QStringList copies = ConflictNames::copiesOf(m_path);
    return std::any_of(copies.begin(), copies.end(),
                       [&](const QString &copy) { return FileIdentity::of(copy).sameFile(file); });
}

QString ListWriter::recordAppend(const DurableAppend &file, const QByteArray &bytes)
{
    const QString folder = StagedFile(m_path).folder();
    FileIdentity id = file.identity();
    for (int attempt = 0;; ++attempt) {
        // The record names where the bytes begin; it is on the disk before
        // they are, so an opening after a kill or a power cut can cut them off.
        const QString record = StagedFile::recordPath(m_path, RecoveryRecord::append(id, bytes).kind());
        StagedFile::createRecord(record);
        try {
            StagedFile::syncFolder(folder);
        } catch (...) {
            StagedFile::remove(record);
            throw;
        }
        const FileIdentity now = file.identity();
        if (now.size == id.size || attempt == redoAttempts)
            return record;
        // Another program appended meanwhile: the bytes begin further on.
        StagedFile::remove(record);
        id = now;
    }
}

ListWriter::Appended ListWriter::appendRecorded(DurableAppend &file, const QByteArray &bytes)
{
    Appended where;
    const QString record = recordAppend(file, bytes);
    try {
        where.before = file.identity();
        file.write(bytes);
        where.after = file.identity();
    } catch (...) {
        StagedFile::remove(record);
        throw;
    }
    StagedFile::remove(record);
    return where;
}

ListRecovery ListWriter::recover()
{
    ListRecovery result;
    const QString target = StagedFile(m_path).target();
    bool renamed = false;
    for (const StagedFile::Leftover &leftover : StagedFile::leftovers(m_path)) {
        // A file of this program's naming that it did not write is let be.
        const std::optional<RecoveryRecord> record = RecoveryRecord::parse(leftover.kind);
        if (!record)
            continue;
        if (const auto *append = std::get_if<RecoveryRecord::Append>(&record->what)) {
            // Cut short by the kill, the bytes after the old end are cut off,
            // unless they are a line another program appended after the kill.
            if (DurableAppend::cutShortAppend(target, append->inode, append->offset, append->length, append->head))
                ++result.cutItems;
            StagedFile::remove(leftover.path);
        } else if (const auto *ready = std::get_if<RecoveryRecord::Ready>(&record->what)) {
            if (FileIdentity::of(leftover.path).inode == ready->inode) {
                // The old file itself, swapped out by a rewrite that was
                // killed before it removed it: the new content is in place.
                StagedFile::remove(leftover.path);
                ++result.finished;
            } else if (ready->isStill(FileIdentity::of(target)) && StagedFile::renameOver(leftover.path, target)) {
                renamed = true;
                ++result.finished;
            } else {
                StagedFile::remove(leftover.path);
                ++result.undone;
            }
        } else {
            // Cut off by the kill before it was complete: the list file never
            // stopped holding its old content.
            StagedFile::remove(leftover.path);
            ++result.undone;
        }
    }
    if (renamed)
        StagedFile::syncFolder(StagedFile(m_path).folder());
    return result;
}
