#include "words.h"

#include "textrules.h"

namespace {

constexpr int lastSlot = 20;

bool validWordNumber(int n)
{
    return n >= 1 && n <= 9;
}

} // namespace

WordSlots splitWords(const QString &text)
{
    WordSlots found;
    int n = -1;
    QStringView rest = text;
    for (;;) {
        rest = trimSpaces(rest);
        if (rest.isEmpty() || n == lastSlot)
            break;
        const qsizetype quote = rest.indexOf(QLatin1Char('"'));
        const qsizetype space = rest.indexOf(QLatin1Char(' '));
        if (quote < 0 && space < 0) {
            found[++n] = rest.toString();
            break;
        }
        if (space >= 0 && (quote < 0 || space < quote)) {
            found[++n] = rest.first(space).toString();
            rest = rest.sliced(space);
            continue;
        }
        // A double quote comes first; what stands before it is a word of its own.
        if (quote > 0) {
            found[++n] = rest.first(quote).toString();
            rest = rest.sliced(quote);
            if (n == lastSlot)
                break;
        }
        const qsizetype closing = rest.indexOf(QLatin1Char('"'), 1);
        if (closing < 0) {
            found[++n] = rest.toString() + QLatin1Char('"');
            break;
        }
        found[++n] = rest.first(closing + 1).toString();
        rest = rest.sliced(closing + 1);
    }
    return found;
}

std::optional<QString> wordOf(const QString &text, int n)
{
    if (!validWordNumber(n))
        return std::nullopt;
    return splitWords(text)[n - 1];
}

std::optional<QString> wordsFrom(const QString &text, int n)
{
    if (!validWordNumber(n))
        return std::nullopt;
    const WordSlots found = splitWords(text);
    QString joined;
    for (int i = n - 1; i < lastSlot; ++i) {
        joined += QLatin1Char(' ');
        joined += found[i];
    }
    return trimSpaces(joined);
}
