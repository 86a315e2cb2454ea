#include "listfilecache.h"

#include "filesnapshot.h"

std::shared_ptr<const SearchedList> ListFileCache::refresh(int n, const QString &path, const HeldListBytes *held)
{
    std::shared_ptr<const SearchedList> &slot = m_lists.at(size_t(n - 1));
    const FileIdentity now = FileIdentity::of(path);
    if (!now.exists) {
        slot.reset();
        return nullptr;
    }
    if (slot && slot->identity() == now)
        return slot;
    // The old content goes before the new is read, so a list is never held twice.
    slot.reset();
    if (held && held->identity == now && held->bytes.size() == now.size) {
        slot = std::make_shared<const SearchedList>(held->bytes, held->identity);
        return slot;
    }
    FileSnapshot snapshot = FileSnapshot::read(path);
    const FileIdentity identity = snapshot.identity();
    slot = std::make_shared<const SearchedList>(snapshot.takeBytes(), identity);
    return slot;
}

void ListFileCache::clear()
{
    for (auto &slot : m_lists)
        slot.reset();
}

qint64 ListFileCache::heldBytes() const
{
    qint64 total = 0;
    for (const auto &slot : m_lists) {
        if (slot)
            total += slot->heldBytes();
    }
    return total;
}
