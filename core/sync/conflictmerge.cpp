#include "conflictmerge.h"

#include "listfile.h"

#include <QHash>
#include <QList>

namespace ConflictMerge {

Result merge(QByteArrayView list, QByteArrayView copy)
{
    // Every line of the list counts, those beyond the ones a load shows too.
    QHash<QByteArrayView, int> held;
    bool listHasItems = false;
    for (const QByteArrayView &line : ListFile::splitLines(list)) {
        if (line.isEmpty())
            continue;
        ++held[line];
        listHasItems = true;
    }

    QList<QByteArrayView> added;
    for (const QByteArrayView &line : ListFile::splitLines(copy)) {
        if (line.isEmpty())
            continue;
        const auto it = held.find(line);
        if (it != held.end() && it.value() > 0)
            --it.value();
        else
            added.append(line);
    }

    Result result;
    result.added = int(added.size());
    if (added.isEmpty()) {
        result.content = list.toByteArray();
        return result;
    }
    const QByteArray tail = ListFile::joinLines(added);
    result.content.reserve(list.size() + 2 + tail.size());
    result.content.append(list);
    // The first added item begins a line of its own, and a list of no item
    // gets no line end in front of it.
    const bool atLineStart = list.isEmpty() || ListFile::endsWithLineEnd(list);
    if (listHasItems && !atLineStart)
        result.content.append(ListFile::lineBreak);
    result.content.append(tail);
    return result;
}

} // namespace ConflictMerge
