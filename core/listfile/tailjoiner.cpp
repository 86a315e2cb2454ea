#include "tailjoiner.h"

#include "listfile.h"

#include <cstring>

TailJoiner::TailJoiner(QByteArrayView before, bool contentEmpty)
    : m_atLineStart(before.isEmpty() || ListFile::endsWithLineEnd(before)),
      m_pendingLf(before.endsWith('\r')),
      m_empty(contentEmpty)
{
}

bool TailJoiner::startsNewLine(QByteArrayView piece) const
{
    return m_atLineStart || piece.isEmpty() || piece.front() == '\r' || piece.front() == '\n';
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
    ListFile::LineEndScan ends(data, n);
    while (i < n) {
        const qsizetype end = ends.next(i);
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
        if (data[end] == '\n')
            continue;
        if (i < n && data[i] == '\n')
            ++i;
        else if (i == n)
            m_pendingLf = true;
    }
    return out;
}
