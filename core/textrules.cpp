#include "textrules.h"

#include "app.h"
#include "desk.h"
#include "feedback.h"

QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return (begin == 0 && end == text.size()) ? text : text.mid(begin, end - begin);
}

QString leftWhole(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QString replaceControlCharacters(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return text;
}

void TextRules::filterCRLF(QString &text, bool quiet)
{
    m_app.setErrorContext(QStringLiteral("filterCRLF"));
    // Most texts hold no line break; skip the six passes for them.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        text.replace(QStringLiteral(" \r\n"), QStringLiteral(" "));
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QStringLiteral(" \r"), QStringLiteral(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QStringLiteral(" \n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    text = limitTextLength(text, quiet);
}

QString TextRules::limitTextLength(const QString &text, bool quiet)
{
    if (text.size() <= itemLengthLimit)
        return text;
    QString cut = leftWhole(text, itemLengthLimit);
    if (!quiet) {
        m_app.desk().messageBox(QStringLiteral("Text truncated to %1 bytes").arg(itemLengthLimit),
                                MessageButtons::Ok, App::programTitle(), false);
    }
    return cut;
}

QString TextRules::clean_string(const QString &text)
{
    m_app.setErrorContext(QStringLiteral("clean_string"));
    if (text.size() > functionLimit) {
        m_app.feedback().timed_msg(QStringLiteral("function limit 64k"));
        return text;
    }
    return trimSpaces(replaceControlCharacters(text));
}
