#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Gathers the bytes a caller sends until they hold one whole line, keeping at
// most `limit` bytes of a line that has not ended: a caller that sends more
// without a line end is cut off instead of growing the window. The reader
// holds no more than the limit plus the last piece fed, so pieces are best
// read in small steps. Pure: no socket, no clock.
class LineReader
{
public:
    enum class State {
        // No line end yet, and still within the limit.
        Incomplete,
        // A whole line is in hand (takeLine()).
        Line,
        // More than the limit arrived without a line end; nothing is kept.
        TooLong,
    };

    // `limit` counts the line's bytes without its line end.
    explicit LineReader(qsizetype limit);

    // Adds what arrived; bytes after the first line end are kept for the
    // next line. Returns the state after them. Once TooLong, it stays so.
    State feed(QByteArrayView bytes);
    State state() const { return m_state; }
    // The line without its line end, once state() is Line; the reader then
    // goes on with the bytes that followed it.
    QByteArray takeLine();
private:
    void settle();

    qsizetype m_limit;
    QByteArray m_buffer;
    State m_state = State::Incomplete;
};
