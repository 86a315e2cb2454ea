#include "searchedlist.h"

#include "apperror.h"
#include "listfile.h"
#include "liststore.h"
#include "textmatcher.h"

#include <limits>

SearchedList::SearchedList(QByteArray bytes, const FileIdentity &identity) : m_identity(identity)
{
    qsizetype rest = 0;
    const QList<QByteArrayView> lines = ListFile::splitLines(bytes, ListStore::maxItems, &rest);
    // The places are 32-bit: a list whose shown lines pass 4 GiB cannot be
    // held in memory for a search anyway.
    if (rest > qsizetype(std::numeric_limits<quint32>::max()))
        throw AppError::outOfMemory();
    m_bounds.reserve(size_t(lines.size()) * 2);
    m_ascii.reserve(size_t(lines.size()));
    const char *base = bytes.constData();
    for (const QByteArrayView &line : lines) {
        if (line.isEmpty())
            continue;
        const auto start = quint32(line.data() - base);
        m_bounds.push_back(start);
        m_bounds.push_back(start + quint32(line.size()));
        m_ascii.push_back(TextMatcher::isAscii(line));
    }
    if (rest < bytes.size()) {
        // Lines the list does not show: the search never looks at them.
        bytes.truncate(rest);
        bytes.squeeze();
    }
    m_bytes = std::move(bytes);
}

QByteArrayView SearchedList::bytes(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const quint32 start = m_bounds[size_t(index) * 2];
    const quint32 end = m_bounds[size_t(index) * 2 + 1];
    return QByteArrayView(m_bytes.constData() + start, qsizetype(end - start));
}

QString SearchedList::text(int index) const
{
    const QByteArrayView item = bytes(index);
    if (index >= 0 && index < count() && isAscii(index))
        return QString::fromLatin1(item);
    return ListFile::decodeLine(item);
}

QString SearchedList::prefix(int index, qsizetype length) const
{
    const QByteArrayView item = bytes(index);
    if (index >= 0 && index < count() && isAscii(index))
        return QString::fromLatin1(item.first(std::min(length, item.size())));
    QString text = ListFile::decodeLine(item);
    if (text.size() > length) {
        if (length > 0 && text.at(length - 1).isHighSurrogate())
            --length;
        text.truncate(length);
    }
    return text;
}

qint64 SearchedList::heldBytes() const
{
    return m_bytes.capacity() + qint64(m_bounds.capacity() * sizeof(quint32)) + qint64(m_ascii.capacity() / 8);
}
