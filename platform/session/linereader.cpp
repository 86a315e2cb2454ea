/*
 * Bytes gather in one buffer, and settle() works out the state afresh after each feed and each
 * taken line, so lines that arrive together come out one by one.
 */
#include "linereader.h"

LineReader::LineReader(qsizetype limit) : m_limit(limit) {}

LineReader::State LineReader::feed(QByteArrayView bytes)
{
    if (m_state != State::TooLong) {
        m_buffer.append(bytes);
        settle();
    }
    return m_state;
}

QByteArray LineReader::takeLine()
{
    if (m_state != State::Line)
        return QByteArray();
    const qsizetype end = m_buffer.indexOf('\n');
    QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    settle();
    return line;
}

void LineReader::settle()
{
    const qsizetype end = m_buffer.indexOf('\n');
    // With a limit of 4, "abcd\n" is a line and "abcd" is incomplete, but "abcde" is too long
    // before any line end comes.
    if (end >= 0 && end <= m_limit) {
        m_state = State::Line;
    } else if (end > m_limit || m_buffer.size() > m_limit) {
        // Freed at once: a caller cut off leaves nothing behind.
        m_buffer = QByteArray();
        m_state = State::TooLong;
    } else {
        m_state = State::Incomplete;
    }
}
