#pragma once

#include "textfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The items of a loaded list, kept as the list file's bytes with the place of
// each item in them. An item is decoded only when something needs its text
// (the visible start of a row, or the whole item for the clipboard, an edit
// or a transform), so a list of big items costs its size on disk in memory,
// not the twice as much of its text, and loads at the speed of reading it.
//
// The lines are those of the list file format: a line ends at CR LF or at a
// lone CR; a blank line is not an item; at most `maxLines` lines are examined.
class ListItems
{
public:
    explicit ListItems(int maxLines) : m_maxLines(maxLines) {}

    // Takes the list file's whole content.
    void load(QByteArray bytes);
    // The same from pieces written one after another (a rewrite's new content).
    // `owners` are the buffers the pieces point into; they are kept (shared,
    // not copied) while the items refer to them.
    void load(const ByteSlices &pieces, const QList<QByteArray> &owners);
    // Adds what was appended to the file after the bytes loaded so far, as if
    // the whole file had been loaded again. Returns false, changing nothing,
    // when the loaded bytes cannot take a tail: lines beyond those examined
    // were left out, so the appended ones would not be examined either.
    bool appendTail(QByteArrayView tail);
    void clear();
    // Clears the table and hands over its largest buffer that nobody else
    // shares, so that the next load can read into memory already in use.
    QByteArray takeBuffer();

    int count() const { return int(m_items.size()); }
    // The bytes of the buffers the items are kept in.
    qint64 heldBytes() const;
    // All the bytes loaded, in one buffer, when the table keeps them so (a
    // whole load, or a load from one piece, and the tails appended since);
    // nullptr otherwise.
    const QByteArray *wholeBytes() const;
    // The item's bytes as the file holds them; empty beyond the items.
    QByteArrayView bytes(int index) const;
    // The item's text: UTF-8 when its bytes are valid UTF-8, else Latin-1,
    // so that no byte is ever replaced.
    QString text(int index) const;
    // The item's first `length` characters at most, never half a surrogate
    // pair; the rest of the item is not decoded.
    QString prefix(int index, qsizetype length) const;
    // Whether the item was read as Latin-1 (its bytes are not valid UTF-8).
    bool isLatin1(int index) const;

    // Lines examined (blank ones included), and whether any was blank.
    int lineCount() const { return m_lineCount; }
    bool blankSeen() const { return m_blankBeforeLast || m_lastBlank; }
    // Whether the bytes held more lines than those examined.
    bool hiddenLines() const { return m_hiddenLines; }
    // Whether the last line examined is ended by a line end, so an item
    // appended after it needs none in front.
    bool lastLineEnded() const { return m_lineCount > 0 && m_lastEnd > 0; }

private:
    struct Item
    {
        int chunk = 0;
        qsizetype offset = 0;
        qsizetype size = 0;
        // -1 not known yet, 0 UTF-8, 1 Latin-1: finding out reads the whole item.
        mutable qint8 latin1 = -1;
    };

    void scan(const ByteSlices &pieces, int linesBefore);
    // Where a piece's bytes are kept: the buffer of m_chunks that holds them
    // (a copy appended when none does), their offset there and the bytes.
    struct Placed
    {
        int chunk = 0;
        qsizetype base = 0;
        QByteArrayView bytes;
    };
    // `owner` is the buffer of the piece before, and becomes this one's.
    Placed place(QByteArrayView piece, int &owner);
    // The buffer of m_chunks that `piece` points into, `hint` tried first
    // (usually the buffer of the piece before); -1 when none.
    int chunkHolding(QByteArrayView piece, int hint) const;
    // appendTail() into the one buffer of all the bytes, when nobody else
    // shares it: the buffer grows in place and keeps being the whole.
    bool appendTailToWhole(QByteArrayView tail);
    // Lets go of the buffers no item points into.
    void dropUnused();

    int m_maxLines;
    QList<QByteArray> m_chunks;
    QList<Item> m_items;
    int m_lineCount = 0;
    // Where the last line examined begins; an append may lengthen it.
    int m_lastChunk = 0;
    qsizetype m_lastOffset = 0;
    qsizetype m_lastSize = 0;
    // The line end after it: 0 none, 1 a lone CR or LF, 2 CR LF.
    qsizetype m_lastEnd = 0;
    bool m_lastEndIsLf = false;
    bool m_lastBlank = false;
    bool m_blankBeforeLast = false;
    bool m_hiddenLines = false;
    // The chunk that holds all the bytes loaded, one after another; -1 none.
    int m_wholeChunk = -1;
    // The text decoded last: callers often ask for the selected item twice.
    mutable int m_cachedIndex = -1;
    mutable QString m_cachedText;
};
