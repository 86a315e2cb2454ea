#include "sortorder.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

bool isWordSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The key character of `c`, or 0 when it adds nothing to a key.
char16_t keyCharacter(QChar c)
{
    char16_t u = c.unicode();
    if (u >= 128)
        u = c.toLower().unicode();
    else if (u >= u'A' && u <= u'Z')
        u = char16_t(u + (u'a' - u'A'));
    if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
        return u;
    return 0;
}

// The key as a pass ranks it: a missing key is one space, below every key
// character.
const QString &rankedKey(const QString &key)
{
    static const QString space = QStringLiteral(" ");
    return key.isEmpty() ? space : key;
}

} // namespace

QString sortWordKey(const QString &text, int n)
{
    QString key;
    int word = 1;
    bool insideWord = false;
    for (QChar c : text) {
        if (!isWordSeparator(c)) {
            if (word == n) {
                if (const char16_t k = keyCharacter(c)) {
                    key.append(QChar(k));
                    if (key.size() >= sortKeyLength)
                        break;
                }
            }
            insideWord = true;
        } else if (insideWord) {
            ++word;
            if (word > n)
                break;
            insideWord = false;
        }
    }
    return key;
}

// Reads the words of a text one after the other, so that a pass reads only
// as far into an item as the word it ranks.
class KeyScanner
{
public:
    explicit KeyScanner(const QString &text)
        : m_p(reinterpret_cast<const char16_t *>(text.constData())), m_n(text.size())
    {
    }

    // The key of the next word (empty when there is none, or it has no key).
    QString nextKey()
    {
        QString key;
        while (m_pos < m_n && isWordSeparator(QChar(m_p[m_pos])))
            ++m_pos;
        while (m_pos < m_n && key.size() < sortKeyLength && !isWordSeparator(QChar(m_p[m_pos]))) {
            if (const char16_t k = keyCharacter(QChar(m_p[m_pos])))
                key.append(QChar(k));
            ++m_pos;
        }
        // The rest of a long word adds nothing to its key.
        while (m_pos < m_n && m_p[m_pos] != u' ' && m_p[m_pos] != u'\t')
            ++m_pos;
        return key;
    }

private:
    const char16_t *m_p;
    qsizetype m_n;
    qsizetype m_pos = 0;
};

QStringList sortWordKeys(const QString &text, int count)
{
    KeyScanner scanner(text);
    QStringList keys;
    keys.reserve(count);
    for (int n = 0; n < count; ++n)
        keys.append(scanner.nextKey());
    return keys;
}

QList<qint16> sortOrder(const QStringList &texts, bool invertOrder)
{
    QList<qint16> order(writeOrderSize, qint16(-1));
    const int count = int(std::min<qsizetype>(texts.size(), writeOrderSize));
    if (count == 0)
        return order;

    std::vector<KeyScanner> scanners;
    scanners.reserve(count);
    for (int i = 0; i < count; ++i)
        scanners.emplace_back(texts.at(i));

    // Each pass ranks one more word; the next is looked at only when this
    // one held two equal real keys anywhere in the list.
    std::vector<std::vector<QString>> keys(count);
    int passes = 0;
    while (passes < sortPassLimit) {
        ++passes;
        QSet<QString> seen;
        seen.reserve(count);
        bool tie = false;
        for (int i = 0; i < count; ++i) {
            const QString key = scanners[i].nextKey();
            keys[i].push_back(key);
            if (key.isEmpty() || tie)
                continue;
            if (seen.contains(key))
                tie = true;
            else
                seen.insert(key);
        }
        if (!tie)
            break;
    }

    std::vector<int> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        for (int p = 0; p < passes; ++p) {
            const int c = rankedKey(keys[a][p]).compare(rankedKey(keys[b][p]));
            if (c != 0)
                return c < 0;
        }
        return false;
    });

    for (int k = 0; k < count; ++k)
        order[invertOrder ? count - 1 - k : k] = qint16(indices[k]);
    return order;
}
