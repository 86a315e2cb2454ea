#include "textrules.h"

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

TextRules::Result TextRules::filterCRLF(QString text)
{
    // Most texts hold no line break; skip the six passes for them.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        text.replace(QStringLiteral(" \r\n"), QStringLiteral(" "));
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QStringLiteral(" \r"), QStringLiteral(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QStringLiteral(" \n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return limitTextLength(text);
}

TextRules::Result TextRules::limitTextLength(const QString &text)
{
    if (text.size() <= itemLengthLimit)
        return {text};
    return {leftWhole(text, itemLengthLimit), true};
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
