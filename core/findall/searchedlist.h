#pragma once

#include "fileidentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A list file as the search over all lists holds it: the bytes of the lines
// the list shows (the first 1000, blank ones counted but not items) and where
// each item stands in them. The place of an item costs 8 bytes and a bit, so
// a list of short items is held for little more than its size.
class SearchedList
{
public:
    // The items of `bytes`, the content of a list file with the identity
    // `identity`. Bytes after the lines examined are let go.
    SearchedList(QByteArray bytes, const FileIdentity &identity);

    const FileIdentity &identity() const { return m_identity; }
    int count() const { return int(m_ascii.size()); }
    // The item's bytes as the file holds them.
    QByteArrayView bytes(int index) const;
    // Whether the item is plain ASCII.
    bool isAscii(int index) const { return m_ascii[size_t(index)]; }
    // The item's text as the list shows it: UTF-8, else Latin-1.
    QString text(int index) const;
    // Its first `length` characters at most, never half a surrogate pair.
    QString prefix(int index, qsizetype length) const;
    // The memory held: the bytes and the places.
    qint64 heldBytes() const;

private:
    QByteArray m_bytes;
    FileIdentity m_identity;
    // Start and end of each item, one after the other.
    std::vector<quint32> m_bounds;
    std::vector<bool> m_ascii;
};
