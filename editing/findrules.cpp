#include "findrules.h"

#include "filereader.h"
#include "linestream.h"
#include "textmatcher.h"

#include <algorithm>
#include <cstring>

QString FindRules::prompt()
{
    return QStringLiteral("Enter search string:\n\n<F3> to find same text again");
}

QString FindRules::title()
{
    return QStringLiteral("find text");
}

bool FindRules::isNoText(const QString &text)
{
    // Trimming only spaces leaves either nothing or a first character that
    // is not a space; the text sorts before "!" exactly when that character
    // is below it.
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            return c.unicode() < u'!';
    }
    return true;
}

QString FindRules::fromAnswer(const QString &answer)
{
    qsizetype begin = 0;
    while (begin < answer.size() && answer.at(begin) == QLatin1Char(' '))
        ++begin;
    return answer.mid(begin);
}

qint16 FindRules::scanLines(LineStream &lines, const QString &search, qint16 current, bool invertOrder,
                            qsizetype maxLines)
{
    const TextMatcher matcher(search);
    qint16 first = -1;
    qint16 hit = -1;
    qint16 position = 0;
    QByteArrayView line;
    while (position < maxLines && lines.next(line)) {
        if (!line.isEmpty() && matcher.matches(line)) {
            if (invertOrder) {
                first = position; // ends as the last match of the file
                if (position < current)
                    hit = position; // ends as the last match before the current item
            } else {
                hit = position;
                if (first == -1)
                    first = position;
                if (position > current)
                    break;
            }
        }
        ++position;
    }
    if (invertOrder)
        return (hit >= 0 && hit <= current - 1) ? hit : first;
    return hit > current ? hit : first;
}

qint16 FindRules::scanLines(QByteArrayView file, const QString &search, qint16 current, bool invertOrder,
                            qsizetype maxLines)
{
    qsizetype offset = 0;
    LineStream lines([file, &offset](char *to, qsizetype max) {
        const qsizetype n = std::min(max, file.size() - offset);
        std::memcpy(to, file.data() + offset, size_t(n));
        offset += n;
        return n;
    });
    return scanLines(lines, search, current, invertOrder, maxLines);
}

qint16 FindRules::scanFile(const QString &path, const QString &search, qint16 current, bool invertOrder,
                           qsizetype maxLines)
{
    FileReader file(path);
    LineStream lines([&file](char *to, qsizetype max) { return file.read(to, max); });
    return scanLines(lines, search, current, invertOrder, maxLines);
}
