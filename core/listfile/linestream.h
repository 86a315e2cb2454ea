#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// The lines of a list file read piece by piece, by the list file's rules: a
// line ends at CR LF or at a lone CR, a lone LF stays in the line, and a line
// end at the very end adds no line. The same lines as ListFile::splitLines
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

    Source m_source;
    QByteArray m_buffer;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    // Bytes from m_begin already known to hold no CR.
    qsizetype m_scanned = 0;
    bool m_atEnd = false;
};
