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

QStringList sortWordKeys(const QString &text, int count)
{
    QStringList keys(count);
    int word = 1;
    bool insideWord = false;
    for (QChar c : text) {
        if (!isWordSeparator(c)) {
            QString &key = keys[word - 1];
            if (key.size() < sortKeyLength) {
                if (const char16_t k = keyCharacter(c))
                    key.append(QChar(k));
            }
            insideWord = true;
        } else if (insideWord) {
            ++word;
            if (word > count)
                break;
            insideWord = false;
        }
    }
    return keys;
}

QList<qint16> sortOrder(const QStringList &texts, bool invertOrder)
{
    QList<qint16> order(writeOrderSize, qint16(-1));
    const int count = int(std::min<qsizetype>(texts.size(), writeOrderSize));
    if (count == 0)
        return order;

    std::vector<QStringList> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.push_back(sortWordKeys(texts.at(i), sortPassLimit));

    // Each pass ranks one more word; the next is looked at only when this
    // one held two equal real keys anywhere in the list.
    int passes = 0;
    while (passes < sortPassLimit) {
        ++passes;
        QSet<QString> seen;
        seen.reserve(count);
        bool tie = false;
        for (int i = 0; i < count && !tie; ++i) {
            const QString &key = keys[i][passes - 1];
            if (key.isEmpty())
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
