#include "findquery.h"

#include "listfile.h"

#include <algorithm>

FindQuery::FindQuery(const QString &typed) : m_terms(terms(typed))
{
    m_matchers.reserve(size_t(m_terms.size()));
    for (const QString &term : std::as_const(m_terms))
        m_matchers.emplace_back(term);
}

QStringList FindQuery::terms(const QString &typed)
{
    QStringList out;
    QString current;
    bool inPhrase = false;
    auto flush = [&] {
        if (!current.isEmpty())
            out.append(current);
        current.clear();
    };
    for (QChar c : typed) {
        if (c == QLatin1Char('"')) {
            flush();
            inPhrase = !inPhrase;
        } else if (c == QLatin1Char(' ') && !inPhrase) {
            flush();
        } else {
            current.append(c);
        }
    }
    flush();
    out.removeDuplicates();
    return out;
}

bool FindQuery::matches(QByteArrayView item, bool ascii) const
{
    if (m_matchers.empty())
        return false;
    if (ascii) {
        return std::all_of(m_matchers.begin(), m_matchers.end(),
                           [item](const TextMatcher &m) { return m.matchesAsciiLine(item); });
    }
    return matchesText(ListFile::decodeLine(item));
}

bool FindQuery::matchesText(QStringView text) const
{
    if (m_matchers.empty())
        return false;
    const QString folded = TextMatcher::foldCase(text);
    return std::all_of(m_matchers.begin(), m_matchers.end(),
                       [&folded](const TextMatcher &m) { return m.matchesFolded(folded); });
}

QList<FindQuery::Mark> FindQuery::marks(QStringView text) const
{
    // The folded text, with the place in `text` of the character each folded
    // unit comes from and the end of that character.
    QString folded;
    QList<qsizetype> from;
    QList<qsizetype> to;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QString part = TextMatcher::foldCase(text.mid(i, width));
        for (qsizetype k = 0; k < part.size(); ++k) {
            from.append(i);
            to.append(i + width);
        }
        folded += part;
        i += width;
    }
    QList<Mark> found;
    for (const TextMatcher &m : m_matchers) {
        const QString &needle = m.folded();
        for (qsizetype at = folded.indexOf(needle); at >= 0 && !needle.isEmpty();
             at = folded.indexOf(needle, at + 1)) {
            const qsizetype start = from.at(at);
            found.append({start, to.at(at + needle.size() - 1) - start});
        }
    }
    std::sort(found.begin(), found.end(), [](const Mark &a, const Mark &b) { return a.start < b.start; });
    QList<Mark> joined;
    for (const Mark &mark : std::as_const(found)) {
        if (!joined.isEmpty() && mark.start <= joined.last().start + joined.last().length) {
            Mark &last = joined.last();
            last.length = std::max(last.start + last.length, mark.start + mark.length) - last.start;
        } else {
            joined.append(mark);
        }
    }
    return joined;
}
