#include "linestream.h"

#include <cstring>

LineStream::LineStream(Source source, qsizetype chunk) : m_source(std::move(source))
{
    m_buffer.resize(chunk > 0 ? chunk : 1);
}

void LineStream::refill()
{
    if (m_atEnd)
        return;
    const qsizetype kept = m_end - m_begin;
    if (m_begin > 0 && kept > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(kept));
    m_begin = 0;
    m_end = kept;
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2); // a line longer than the buffer
    const qsizetype got = m_source(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got <= 0)
        m_atEnd = true;
    else
        m_end += got;
}

bool LineStream::next(QByteArrayView &line)
{
    for (;;) {
        const char *data = m_buffer.constData();
        const qsizetype from = m_begin + m_scanned;
        const void *cr = std::memchr(data + from, '\r', size_t(m_end - from));
        if (cr) {
            const qsizetype at = static_cast<const char *>(cr) - data;
            // Whether an LF follows decides where the next line starts.
            if (at + 1 < m_end || m_atEnd) {
                line = QByteArrayView(data + m_begin, at - m_begin);
                m_begin = at + 1;
                if (m_begin < m_end && data[m_begin] == '\n')
                    ++m_begin;
                m_scanned = 0;
                return true;
            }
            m_scanned = at - m_begin;
        } else if (m_atEnd) {
            if (m_begin == m_end)
                return false;
            line = QByteArrayView(data + m_begin, m_end - m_begin);
            m_begin = m_end;
            m_scanned = 0;
            return true;
        } else {
            m_scanned = m_end - m_begin;
        }
        refill();
    }
}
