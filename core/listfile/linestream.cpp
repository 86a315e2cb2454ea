#include "linestream.h"

#include <algorithm>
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
    m_cr = m_lf = -1;
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2); // a line longer than the buffer
    const qsizetype got = m_source(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got <= 0)
        m_atEnd = true;
    else
        m_end += got;
}

qsizetype LineStream::nextLineEnd(qsizetype from)
{
    const char *data = m_buffer.constData();
    auto find = [&](char byte) {
        const void *at = std::memchr(data + from, byte, size_t(m_end - from));
        return at ? static_cast<const char *>(at) - data : m_end;
    };
    if (m_cr < from)
        m_cr = find('\r');
    if (m_lf < from)
        m_lf = find('\n');
    return std::min(m_cr, m_lf);
}

bool LineStream::next(QByteArrayView &line)
{
    for (;;) {
        const char *data = m_buffer.constData();
        const qsizetype from = m_begin + m_scanned;
        const qsizetype at = from < m_end ? nextLineEnd(from) : m_end;
        // A CR as the last byte read may be the first half of a CR LF.
        const bool waitForLf = at < m_end && data[at] == '\r' && at + 1 == m_end && !m_atEnd;
        if (at < m_end && !waitForLf) {
            line = QByteArrayView(data + m_begin, at - m_begin);
            m_begin = at + 1;
            if (data[at] == '\r' && m_begin < m_end && data[m_begin] == '\n')
                ++m_begin;
            m_scanned = 0;
            return true;
        }
        if (at == m_end && m_atEnd) {
            if (m_begin == m_end)
                return false;
            line = QByteArrayView(data + m_begin, m_end - m_begin);
            m_begin = m_end;
            m_scanned = 0;
            return true;
        }
        m_scanned = at - m_begin;
        refill();
    }
}
