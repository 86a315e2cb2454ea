// Merges arbitrary conflict copies into arbitrary lists: the list keeps all
// its bytes, every item of the copy ends up in the result, and merging the
// same copy again adds nothing.

#include "conflictmerge.h"
#include "fuzzcheck.h"
#include "listfile.h"

#include <QByteArray>
#include <QHash>

#include <cstddef>
#include <cstdint>

namespace {

QHash<QByteArray, int> itemCounts(QByteArrayView bytes)
{
    QHash<QByteArray, int> counts;
    for (const QByteArrayView &line : ListFile::splitLines(bytes))
        if (!line.isEmpty())
            ++counts[line.toByteArray()];
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte says where the list ends and the copy begins.
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = input.isEmpty() ? 0 : 1 + qsizetype(quint8(input[0])) % input.size();
    const QByteArrayView list = input.sliced(qMin(cut, input.size())).first(qMax<qsizetype>(0, qMin(cut, input.size() - cut)));
    const QByteArrayView copy = input.sliced(qMin(input.size(), cut + list.size()));

    const ConflictMerge::Result merged = ConflictMerge::merge(list, copy);
    require(merged.added >= 0);
    require(merged.content.startsWith(list));
    if (merged.added == 0)
        require(merged.content == list);

    // Each item of the copy is in the result as often as in the copy at least,
    // and the result has exactly `added` more items than the list.
    const QHash<QByteArray, int> before = itemCounts(list);
    const QHash<QByteArray, int> after = itemCounts(merged.content);
    const QHash<QByteArray, int> fromCopy = itemCounts(copy);
    for (auto it = fromCopy.cbegin(); it != fromCopy.cend(); ++it)
        require(after.value(it.key()) >= it.value());
    int beforeTotal = 0;
    int afterTotal = 0;
    for (const int n : before)
        beforeTotal += n;
    for (const int n : after)
        afterTotal += n;
    require(afterTotal == beforeTotal + merged.added);

    const ConflictMerge::Result again = ConflictMerge::merge(merged.content, copy);
    require(again.added == 0 && again.content == merged.content);
    return 0;
}
