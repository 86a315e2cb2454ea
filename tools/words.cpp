#include "words.h"

#include "textrules.h"

WordSlots splitWords(const QString &text)
{
    WordSlots words;
    constexpr int splitWordsSlots = int(std::tuple_size_v<WordSlots>);
    const QChar quote = QLatin1Char('"');
    int n = -1;
    QString rest = text;
    for (;;) {
        rest = trimSpaces(rest);
        if (rest.isEmpty() || n == splitWordsSlots - 1)
            break;
        const qsizetype q = rest.indexOf(quote);
        const qsizetype s = rest.indexOf(QLatin1Char(' '));
        if (q < 0 && s < 0) {
            words[++n] = rest;
            break;
        }
        if (s >= 0 && (q < 0 || s < q)) {
            words[++n] = rest.left(s);
            rest = rest.mid(s);
            continue;
        }
        // A double quote comes first: what stands before it is a word of its own.
        if (q > 0) {
            words[++n] = rest.left(q);
            rest = rest.mid(q);
            if (n == splitWordsSlots - 1)
                break;
        }
        const qsizetype close = rest.indexOf(quote, 1);
        ++n;
        if (close < 0) {
            words[n] = rest + quote;
            break;
        }
        words[n] = rest.left(close + 1);
        rest = rest.mid(close + 1);
    }
    return words;
}
