#pragma once

#include "fileidentity.h"
#include "searchedlist.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

// Bytes of a list file that the program already holds (the shown list), with
// the identity the file had when they were read.
struct HeldListBytes
{
    QByteArray bytes;
    FileIdentity identity;
};

// The list files as the search last read them, each kept only while the file
// keeps the identity (device, inode, size, times) it was read with: another
// program's edit or a sync engine's replace is read again at the next look.
// Nothing here writes.
class ListFileCache
{
public:
    // List `n` (1..99) as its file at `path` holds it now; null when there is
    // no such file. `held`, when given, is taken instead of reading the file
    // while the file still has its identity. Throws AppError when the file
    // cannot be read (the list is then held no longer).
    std::shared_ptr<const SearchedList> refresh(int n, const QString &path, const HeldListBytes *held = nullptr);

    // Lets every list go.
    void clear();
    // The memory the lists held here take.
    qint64 heldBytes() const;

private:
    std::array<std::shared_ptr<const SearchedList>, 99> m_lists;
};
