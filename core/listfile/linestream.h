#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// The lines of a list file read piece by piece, by the list file's rules: a
// line ends at CR LF, at a lone CR or at a lone LF, and a line end at the very
// end adds no line. The same lines as ListFile::splitLines
// gives for the whole file, without holding the whole file.
class LineStream
{
public:
    // Fills up to `max` bytes at the pointer; 0 at the end.
    using Source = std::function<qsizetype(char *, qsizetype)>;

    explicit LineStream(Source source, qsizetype chunk = qsizetype(1) << 20);

    // The next line, valid until the next call; false after the last line.
    bool next(QByteArrayView &line);

private:
    // Keeps the unread bytes and reads more after them, or notes the end.
    void refill();
    // The offset of the next CR or LF at or after `from`; m_end when none yet.
    qsizetype nextLineEnd(qsizetype from);

    Source m_source;
    QByteArray m_buffer;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    // Bytes from m_begin already known to hold no CR and no LF.
    qsizetype m_scanned = 0;
    // Where the next CR and the next LF were found (m_end: none before it);
    // -1 when not looked for since the buffer last moved.
    qsizetype m_cr = -1;
    qsizetype m_lf = -1;
    bool m_atEnd = false;
};
