#include "textmatcher.h"

#include "listfile.h"

#include <QChar>

#include <algorithm>
#include <cstring>

namespace {

// The characters whose full case folding is longer than one character. Qt's
// own folding maps each of them to a single character (or to itself); the
// full forms make a search for "ss" find "ß" and "fi" find the ligature "ﬁ".
// All of them, and all their foldings, lie in the Basic Multilingual Plane.
struct LongFold
{
    char16_t from;
    char16_t to[3];
};

constexpr LongFold longFolds[] = {
    {0x00DF, {0x0073, 0x0073}},         {0x0130, {0x0069, 0x0307}},
    {0x0149, {0x02BC, 0x006E}},         {0x01F0, {0x006A, 0x030C}},
    {0x0390, {0x03B9, 0x0308, 0x0301}}, {0x03B0, {0x03C5, 0x0308, 0x0301}},
    {0x0587, {0x0565, 0x0582}},         {0x1E96, {0x0068, 0x0331}},
    {0x1E97, {0x0074, 0x0308}},         {0x1E98, {0x0077, 0x030A}},
    {0x1E99, {0x0079, 0x030A}},         {0x1E9A, {0x0061, 0x02BE}},
    {0x1E9E, {0x0073, 0x0073}},         {0x1F50, {0x03C5, 0x0313}},
    {0x1F52, {0x03C5, 0x0313, 0x0300}}, {0x1F54, {0x03C5, 0x0313, 0x0301}},
    {0x1F56, {0x03C5, 0x0313, 0x0342}},
    // 0x1F80..0x1FAF: computed in longFold().
    {0x1FB2, {0x1F70, 0x03B9}},         {0x1FB3, {0x03B1, 0x03B9}},
    {0x1FB4, {0x03AC, 0x03B9}},         {0x1FB6, {0x03B1, 0x0342}},
    {0x1FB7, {0x03B1, 0x0342, 0x03B9}}, {0x1FBC, {0x03B1, 0x03B9}},
    {0x1FC2, {0x1F74, 0x03B9}},         {0x1FC3, {0x03B7, 0x03B9}},
    {0x1FC4, {0x03AE, 0x03B9}},         {0x1FC6, {0x03B7, 0x0342}},
    {0x1FC7, {0x03B7, 0x0342, 0x03B9}}, {0x1FCC, {0x03B7, 0x03B9}},
    {0x1FD2, {0x03B9, 0x0308, 0x0300}}, {0x1FD3, {0x03B9, 0x0308, 0x0301}},
    {0x1FD6, {0x03B9, 0x0342}},         {0x1FD7, {0x03B9, 0x0308, 0x0342}},
    {0x1FE2, {0x03C5, 0x0308, 0x0300}}, {0x1FE3, {0x03C5, 0x0308, 0x0301}},
    {0x1FE4, {0x03C1, 0x0313}},         {0x1FE6, {0x03C5, 0x0342}},
    {0x1FE7, {0x03C5, 0x0308, 0x0342}}, {0x1FF2, {0x1F7C, 0x03B9}},
    {0x1FF3, {0x03C9, 0x03B9}},         {0x1FF4, {0x03CE, 0x03B9}},
    {0x1FF6, {0x03C9, 0x0342}},         {0x1FF7, {0x03C9, 0x0342, 0x03B9}},
    {0x1FFC, {0x03C9, 0x03B9}},         {0xFB00, {0x0066, 0x0066}},
    {0xFB01, {0x0066, 0x0069}},         {0xFB02, {0x0066, 0x006C}},
    {0xFB03, {0x0066, 0x0066, 0x0069}}, {0xFB04, {0x0066, 0x0066, 0x006C}},
    {0xFB05, {0x0073, 0x0074}},         {0xFB06, {0x0073, 0x0074}},
    {0xFB13, {0x0574, 0x0576}},         {0xFB14, {0x0574, 0x0565}},
    {0xFB15, {0x0574, 0x056B}},         {0xFB16, {0x057E, 0x0576}},
    {0xFB17, {0x0574, 0x056D}},
};
static_assert(std::is_sorted(std::begin(longFolds), std::end(longFolds),
                             [](const LongFold &a, const LongFold &b) { return a.from < b.from; }));

// Appends the full folding of `c` when it is longer than one character;
// returns false for every other character.
bool appendLongFold(QString &out, char16_t c)
{
    if (c >= 0x1F80 && c <= 0x1FAF) {
        // Greek with a subscript iota: the plain letter (the lower-case one
        // for the capitals) followed by iota.
        static constexpr char16_t bases[] = {0x1F00, 0x1F20, 0x1F60};
        out.append(QChar(bases[(c - 0x1F80) / 16] + (c & 7)));
        out.append(QChar(0x03B9));
        return true;
    }
    const auto *end = std::end(longFolds);
    const auto *it = std::lower_bound(std::begin(longFolds), end, c,
                                      [](const LongFold &f, char16_t x) { return f.from < x; });
    if (it == end || it->from != c)
        return false;
    for (char16_t unit : it->to) {
        if (unit != 0)
            out.append(QChar(unit));
    }
    return true;
}

bool asciiOnly(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

inline char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

} // namespace

TextMatcher::TextMatcher(const QString &search) : m_folded(foldCase(search))
{
    m_asciiSearch = true;
    for (QChar c : m_folded) {
        if (c.unicode() >= 0x80) {
            m_asciiSearch = false;
            break;
        }
    }
    if (m_asciiSearch)
        m_asciiFolded = m_folded.toLatin1();
}

bool TextMatcher::isAscii(QByteArrayView bytes)
{
    return asciiOnly(bytes);
}

QString TextMatcher::foldCase(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(QChar(lowerAscii(char(c))));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            out.append(QChar::fromUcs4(folded));
            ++i;
            continue;
        }
        if (!appendLongFold(out, c))
            out.append(QChar(QChar::toCaseFolded(char32_t(c))));
    }
    return out;
}

bool TextMatcher::matches(QByteArrayView line) const
{
    if (asciiOnly(line))
        return m_asciiSearch && matchesAscii(line);
    return matchesText(ListFile::decodeLine(line));
}

bool TextMatcher::matchesText(QStringView text) const
{
    return foldCase(text).contains(m_folded);
}

bool TextMatcher::matchesAscii(QByteArrayView line) const
{
    // A line of plain ASCII folds by lowering A..Z. The candidates are the
    // places of the search text's first character in either case.
    const qsizetype n = m_asciiFolded.size();
    if (n == 0)
        return true;
    if (n > line.size())
        return false;
    const char *needle = m_asciiFolded.constData();
    const char first = needle[0];
    const bool letter = first >= 'a' && first <= 'z';
    const char *start = line.data();
    const char *last = start + (line.size() - n); // the last place it could begin
    auto next = [last](const char *from, char c) -> const char * {
        if (from > last)
            return nullptr;
        return static_cast<const char *>(std::memchr(from, c, size_t(last - from + 1)));
    };
    const char *lower = next(start, first);
    const char *upper = letter ? next(start, char(first - ('a' - 'A'))) : nullptr;
    while (lower || upper) {
        const bool takeLower = lower && (!upper || lower < upper);
        const char *at = takeLower ? lower : upper;
        qsizetype k = 1;
        while (k < n && lowerAscii(at[k]) == needle[k])
            ++k;
        if (k == n)
            return true;
        if (takeLower)
            lower = next(at + 1, first);
        else
            upper = next(at + 1, char(first - ('a' - 'A')));
    }
    return false;
}
