#include "textrules.h"

#include <string_view>

QStringView trimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimSpaces(const QString &text)
{
    const QStringView trimmed = trimSpaces(QStringView(text));
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QString leftWhole(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

namespace {

// The six replacements of filterCRLF in their order; each turns every
// occurrence of its pattern, found left to right without overlaps in the
// result of the one before, into one space.
constexpr std::u16string_view breakPatterns[] = {u" \r\n", u"\r\n", u" \r", u"\r", u" \n", u"\n"};

// How many characters at the end of a filtered start of a text may differ
// from the filtered whole text. A replacement decides at each place by the
// pattern's length ahead, so a start that ends inside a pattern ends in at
// most pattern length - 1 characters of its own (2 + 1 + 1 + 0 + 1 + 0 over
// the six patterns); what comes before them is settled.
constexpr qsizetype unsettledTail = 8;

// Replaces in place, in `text` of `n` characters, every occurrence of
// `pattern` found left to right without overlaps by one space. A
// replacement never lengthens the text, so the result is written over the
// part already read. Returns the new length.
qsizetype replaceBySpace(char16_t *text, qsizetype n, std::u16string_view pattern)
{
    const char16_t first = pattern.front();
    const qsizetype p = qsizetype(pattern.size());
    qsizetype out = 0;
    qsizetype i = 0;
    while (i < n) {
        if (text[i] == first && n - i >= p && std::u16string_view(text + i, size_t(p)) == pattern) {
            text[out++] = u' ';
            i += p;
        } else {
            text[out++] = text[i++];
        }
    }
    return out;
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// The six replacements on the whole of `text`, each one pass.
void replaceLineBreaks(QString &text)
{
    if (!holdsLineBreak(text))
        return;
    char16_t *d = reinterpret_cast<char16_t *>(text.data());
    qsizetype n = text.size();
    for (const std::u16string_view pattern : breakPatterns)
        n = replaceBySpace(d, n, pattern);
    text.truncate(n);
}

TextRules::Result limitedTo(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return {text};
    return {leftWhole(text, limit), true};
}

} // namespace

TextRules::Result TextRules::filterCRLF(QString text)
{
    return filterCRLF(std::move(text), itemLengthLimit);
}

TextRules::Result TextRules::filterCRLF(QString text, qsizetype lengthLimit)
{
    // Only the start of a long text can reach the result. When a start,
    // filtered, is longer than the limit by more than its unsettled tail,
    // its first characters are those of the whole text filtered, and the
    // whole would be cut too. A start four times the limit does unless it
    // is nearly all line breaks; then a start twice as long is tried.
    for (qsizetype take = 4 * (lengthLimit + unsettledTail); take < text.size(); take *= 2) {
        QString start = text.left(take);
        replaceLineBreaks(start);
        if (start.size() > lengthLimit + unsettledTail)
            return {leftWhole(start, lengthLimit), true};
    }
    replaceLineBreaks(text);
    return limitedTo(text, lengthLimit);
}

TextRules::Result TextRules::limitTextLength(const QString &text)
{
    return limitedTo(text, itemLengthLimit);
}

QString TextRules::lineBreaksAsCR(QString text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    char16_t *d = reinterpret_cast<char16_t *>(text.data());
    const qsizetype n = text.size();
    qsizetype out = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n') {
            d[out++] = u'\r';
            ++i;
        } else {
            d[out++] = c == u'\n' ? u'\r' : c;
        }
    }
    text.truncate(out);
    return text;
}

TextRules::Result TextRules::clean_string(const QString &text)
{
    if (text.size() > functionLimit)
        return {text, false, true};
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return {trimSpaces(result)};
}
