/*
 * Walks the text once, adding to the current word until a blank or the end of the text completes
 * it. Quotes do not end a word, so a'b c'd gives the single argument "ab cd".
 */
#include "argumentsplit.h"

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool escapableInDoubleQuotes(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('$') || c == QLatin1Char('`');
}
} // namespace

QStringList splitArguments(const QString &parameters)
{
    QStringList args;
    QString word;
    // Tells an empty argument from none: a pair of quotes sets it though the word stays empty.
    bool inWord = false;
    const qsizetype n = parameters.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = parameters.at(i);
        if (isBlank(c)) {
            if (inWord)
                args.append(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('\'')) {
            const qsizetype close = parameters.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype end = close < 0 ? n : close;
            word += parameters.mid(i + 1, end - i - 1);
            // Lands on the closing quote, or on n if there is none; the loop's own step then
            // passes it.
            i = end;
        } else if (c == QLatin1Char('"')) {
            for (++i; i < n && parameters.at(i) != QLatin1Char('"'); ++i) {
                // Inside double quotes \" gives a bare quote, while \c keeps its backslash.
                if (parameters.at(i) == QLatin1Char('\\') && i + 1 < n && escapableInDoubleQuotes(parameters.at(i + 1)))
                    ++i;
                word += parameters.at(i);
            }
        } else if (c == QLatin1Char('\\') && i + 1 < n) {
            word += parameters.at(++i);
        } else {
            // A backslash that ends the text also comes here and stays literal.
            word += c;
        }
    }
    if (inWord)
        args.append(word);
    return args;
}
