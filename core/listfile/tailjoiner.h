#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Joins what another program appended to a list file onto a new content
// written meanwhile, the way list files are written: CR LF before every line
// but the first, no blank lines, no line end after the last. The appended
// bytes may come in pieces; a piece that ends inside a line is continued by
// the next.
class TailJoiner
{
public:
    // `before` is the content that the appended bytes followed in the old
    // file; `contentEmpty` tells whether the new content they join is empty.
    TailJoiner(QByteArrayView before, bool contentEmpty);

    // Whether `piece` begins a line of its own: it does not go on with the
    // last line of `before` (which the new content may have changed).
    bool startsNewLine(QByteArrayView piece) const;
    // Makes the next piece begin a line of its own whatever it starts with.
    void forceNewLine() { m_atLineStart = true; }

    // The bytes to add to the new content for the next appended `piece`.
    QByteArray join(QByteArrayView piece);

private:
    bool m_atLineStart;
    bool m_pendingLf;
    bool m_empty;
};
