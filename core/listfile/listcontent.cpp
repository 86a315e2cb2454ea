/*
 * Gathers a rewrite's output as a list of views, widening the last view while kept lines follow
 * one another in the old bytes and starting a new one otherwise.
 */
#include "listcontent.h"

#include "listfile.h"

void ListContent::line(QByteArrayView bytes)
{
    if (m_written > 0 && followsInOld(bytes)) {
        QByteArrayView &last = m_pieces.last();
        last = QByteArrayView(last.data(), bytes.data() + bytes.size() - last.data());
    } else {
        if (m_written > 0)
            m_pieces.append(ListFile::lineBreak);
        m_pieces.append(bytes);
    }
    ++m_written;
}

void ListContent::line(QByteArray bytes)
{
    // Stored first, since the piece is only a view; when the list grows, the QByteArray moves but
    // its bytes stay put.
    m_owned.append(std::move(bytes));
    line(QByteArrayView(m_owned.last()));
}

void ListContent::raw(QByteArray bytes)
{
    m_owned.append(std::move(bytes));
    m_pieces.append(m_owned.last());
    ++m_written;
}

// Whether `bytes` stand in the old content right after the last piece and a CR LF.
bool ListContent::followsInOld(QByteArrayView bytes) const
{
    if (m_pieces.isEmpty())
        return false;
    const QByteArrayView &last = m_pieces.last();
    const char *oldBegin = m_old.data();
    const char *oldEnd = oldBegin + m_old.size();
    const char *lastEnd = last.data() + last.size();
    // The bounds are tested first, so the two bytes after the last piece are read only inside the
    // old content.
    return last.data() >= oldBegin && lastEnd + 2 <= oldEnd && bytes.data() == lastEnd + 2 && lastEnd[0] == '\r'
           && lastEnd[1] == '\n' && bytes.data() + bytes.size() <= oldEnd;
}
