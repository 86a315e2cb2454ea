#include "recentappends.h"

#include "apperror.h"
#include "conflictcopies.h"
#include "conflictnames.h"
#include "filesnapshot.h"
#include "listfile.h"

#include <QSet>

#include <algorithm>

namespace {

// The files the program wrote itself that are remembered per list: a few
// rewrites and appends in a row, as in one burst of edits.
constexpr qsizetype ownFilesKept = 16;

QSet<QByteArrayView> linesOf(QByteArrayView bytes)
{
    const QList<QByteArrayView> lines = ListFile::splitLines(bytes);
    return QSet<QByteArrayView>(lines.begin(), lines.end());
}

} // namespace

void RecentAppends::noteAppended(const QString &listPath, const QList<QByteArray> &items, const FileIdentity &into)
{
    if (!m_clock.isValid())
        m_clock.start();
    List &list = m_lists[listPath];
    for (const QByteArray &item : items)
        list.items.append(Item{item, m_clock.elapsed(), into});
    noteOwn(list, into);
}

void RecentAppends::noteAppendedAgain(const QString &listPath, const QList<QByteArray> &items,
                                      const FileIdentity &into)
{
    const auto it = m_lists.find(listPath);
    if (it == m_lists.end())
        return;
    noteOwn(*it, into);
    for (Item &item : it->items) {
        if (items.contains(item.bytes))
            item.home = into;
    }
}

std::function<void(const FileIdentity &)> RecentAppends::watchRewrite(const QString &listPath, QByteArrayView before,
                                                                      const ByteSlices &after)
{
    const auto it = m_lists.find(listPath);
    if (it == m_lists.end() || it->items.isEmpty())
        return nullptr;
    // What the program itself takes out of the list (an erase, an update) is
    // not to come back; what stays is in the new file.
    const QSet<QByteArrayView> was = linesOf(before);
    const QByteArray joined = TextFile::joined(after);
    const QSet<QByteArrayView> is = linesOf(joined);
    QList<QByteArray> takenOut;
    QList<QByteArray> kept;
    for (const Item &item : std::as_const(it->items)) {
        if (is.contains(item.bytes))
            kept.append(item.bytes);
        else if (was.contains(item.bytes))
            takenOut.append(item.bytes);
    }
    return [this, listPath, takenOut, kept](const FileIdentity &written) {
        const auto list = m_lists.find(listPath);
        if (list == m_lists.end())
            return;
        noteOwn(*list, written);
        list->items.removeIf([&](const Item &item) { return takenOut.contains(item.bytes); });
        for (Item &item : list->items) {
            if (kept.contains(item.bytes))
                item.home = written;
        }
    };
}

QStringList RecentAppends::lists()
{
    forgetOld();
    return m_lists.keys();
}

RecentAppends::Lost RecentAppends::lost(const QString &listPath)
{
    forgetOld();
    const auto it = m_lists.find(listPath);
    if (it == m_lists.end())
        return {};
    List &list = *it;
    // Nothing changed since every item was found in the file.
    const FileIdentity named = FileIdentity::of(listPath);
    if (!named.exists || named == list.checked)
        return {};
    FileSnapshot file;
    try {
        file = FileSnapshot::read(listPath);
    } catch (const AppError &error) {
        if (error.number() == AppError::fileNotFound().number())
            return {};
        throw;
    }
    const QSet<QByteArrayView> held = linesOf(file.bytes());
    const bool fromElsewhere = !isOwn(list, file.identity());
    QList<QByteArray> missing;
    list.items.removeIf([&](const Item &item) {
        if (held.contains(item.bytes))
            return fromElsewhere;
        // Taken out of the file it was put in: another program's edit.
        if (item.home.sameFile(file.identity()))
            return true;
        missing.append(item.bytes);
        return false;
    });
    if (missing.isEmpty()) {
        list.checked = file.identity();
        if (list.items.isEmpty())
            m_lists.erase(it);
        return {};
    }
    const bool lineOpen = !held.isEmpty() && !ListFile::endsWithLineEnd(file.bytes());
    // Those in a conflict copy come back with its merge.
    const QStringList copies = ConflictNames::copiesOf(listPath);
    for (const QString &path : copies) {
        if (missing.isEmpty())
            break;
        if (FileIdentity::of(path).size > ConflictCopies::largestCopy)
            continue;
        FileSnapshot copy;
        try {
            copy = FileSnapshot::read(path);
        } catch (const AppError &) {
            continue; // gone meanwhile, merged or replaced: looked at again next time
        }
        const QSet<QByteArrayView> inCopy = linesOf(copy.bytes());
        missing.removeIf([&](const QByteArray &item) { return inCopy.contains(item); });
    }
    return Lost{missing, lineOpen};
}

void RecentAppends::forgetOld()
{
    if (!m_clock.isValid())
        return;
    const qint64 now = m_clock.elapsed();
    for (auto it = m_lists.begin(); it != m_lists.end();) {
        it->items.removeIf([&](const Item &item) { return now - item.at >= m_keepMs; });
        if (it->items.isEmpty())
            it = m_lists.erase(it);
        else
            ++it;
    }
}

bool RecentAppends::isOwn(const List &list, const FileIdentity &file)
{
    return std::any_of(list.own.begin(), list.own.end(), [&](const FileIdentity &own) { return own.sameFile(file); });
}

void RecentAppends::noteOwn(List &list, const FileIdentity &file)
{
    if (!file.exists)
        return;
    list.own.removeIf([&](const FileIdentity &own) { return own.sameFile(file); });
    list.own.append(file);
    if (list.own.size() > ownFilesKept)
        list.own.removeFirst();
}
