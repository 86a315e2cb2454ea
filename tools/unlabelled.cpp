#include "unlabelled.h"

#include "textrules.h"

QString unlabelledText(const QString &rowText, bool *tooLongToClean)
{
    QString text = trimSpaces(rowText);
    const bool tooLong = text.size() > TextRules::functionLimit;
    if (tooLongToClean)
        *tooLongToClean = tooLong;
    if (!tooLong)
        text = trimSpaces(replaceControlCharacters(text));
    if (text.isEmpty())
        return text;
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (text.startsWith(QLatin1Char('[')) && close >= 0)
        return trimSpaces(text.mid(close + 1));
    return text;
}
