#include "tailjoiner.h"

#include "listfile.h"

#include <cstring>

TailJoiner::TailJoiner(QByteArrayView before, bool contentEmpty)
    : m_atLineStart(before.isEmpty() || before.endsWith('\r') || before.endsWith("\r\n")),
      m_pendingLf(before.endsWith('\r')),
      m_empty(contentEmpty)
{
}

bool TailJoiner::startsNewLine(QByteArrayView piece) const
{
    return m_atLineStart || piece.isEmpty() || piece.front() == '\r';
}

QByteArray TailJoiner::join(QByteArrayView piece)
{
    QByteArray out;
    const char *data = piece.data();
    const qsizetype n = piece.size();
    qsizetype i = 0;
    if (n == 0)
        return out;
    // The LF of a CR LF that the previous piece ended halfway through.
    if (m_pendingLf && data[0] == '\n')
        i = 1;
    m_pendingLf = false;
    out.reserve(n + 2);
    while (i < n) {
        const void *cr = std::memchr(data + i, '\r', size_t(n - i));
        const qsizetype end = cr ? static_cast<const char *>(cr) - data : n;
        if (end > i) {
            if (m_atLineStart && !m_empty)
                out.append(ListFile::lineBreak);
            out.append(data + i, end - i);
            m_atLineStart = false;
            m_empty = false;
        }
        if (end == n)
            break;
        m_atLineStart = true;
        i = end + 1;
        if (i < n && data[i] == '\n')
            ++i;
        else if (i == n)
            m_pendingLf = true;
    }
    return out;
}
