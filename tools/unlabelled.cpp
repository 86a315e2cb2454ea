#include "unlabelled.h"

TextRules::Result unlabelledText(const QString &rowText)
{
    // Trimmed first, so that the spaces around a row do not count against
    // the function limit.
    TextRules::Result result = TextRules::clean_string(trimSpaces(rowText));
    QString &text = result.text;
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (text.startsWith(QLatin1Char('[')) && close >= 0)
        text = trimSpaces(text.mid(close + 1));
    return result;
}
