#include "unlabelled.h"

#include "textrules.h"

QString unlabelledText(const QString &rowText, bool *tooLongToClean)
{
    const TextRules::Result cleaned = TextRules::clean_string(trimSpaces(rowText));
    if (tooLongToClean)
        *tooLongToClean = cleaned.overLimit;
    const QString text = trimSpaces(cleaned.text);
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (text.startsWith(QLatin1Char('[')) && close >= 0)
        return trimSpaces(text.mid(close + 1));
    return text;
}
