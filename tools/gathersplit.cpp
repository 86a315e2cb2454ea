#include "gathersplit.h"

QStringList separatorOptionRows()
{
    return {QStringLiteral("SP"),
            QStringLiteral("tab"),
            QStringLiteral(" ~ "),
            QStringLiteral(" | "),
            QStringLiteral(" , "),
            QStringLiteral(" . "),
            QStringLiteral(" / "),
            QStringLiteral(" \\ "),
            QStringLiteral("CR")};
}

QString separatorFor(int row)
{
    switch (row) {
    case 1: return QStringLiteral("\t");
    case 2: return QStringLiteral("~");
    case 3: return QStringLiteral("|");
    case 4: return QStringLiteral(",");
    case 5: return QStringLiteral(".");
    case 6: return QStringLiteral("/");
    case 7: return QStringLiteral("\\");
    case 8: return QStringLiteral("\r\n");
    default: return QStringLiteral(" ");
    }
}

QStringList splitPasteParts(const QString &text, int row)
{
    QString source = text;
    QString separator = separatorFor(row);
    if (row == lineBreakRow) {
        source.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        source.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        separator = QStringLiteral("\r");
    }

    QStringList parts;
    qsizetype from = 0;
    int cut = 0;
    // The last of the 1000 parts is the rest of the text, whatever it holds.
    while (cut < splitPartLimit - 1) {
        const qsizetype at = source.indexOf(separator, from);
        if (at < 0)
            break;
        if (at > from)
            parts.append(source.mid(from, at - from));
        from = at + separator.size();
        ++cut;
    }
    if (from < source.size())
        parts.append(source.mid(from));
    return parts;
}

GatherResult gatherText(const QStringList &items, int first, int last, const QString &separator)
{
    const int step = last < first ? -1 : 1;
    GatherResult result;
    qsizetype total = 0;
    for (int i = first;; i += step) {
        if (i >= 0 && i < items.size())
            total += items.at(i).size() + separator.size();
        if (i == last)
            break;
    }
    result.text.reserve(total);
    for (int i = first;; i += step) {
        if (!result.text.isEmpty())
            result.text.append(separator);
        if (i >= 0 && i < items.size())
            result.text.append(items.at(i));
        ++result.count;
        if (i == last)
            break;
    }
    return result;
}
