#include "openrunrules.h"

#include "clock.h"
#include "fileattributes.h"
#include "textrules.h"
#include "words.h"
#include "wrapping.h"

bool likely_email_address(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u' ':
        case u':':
        case u'/':
        case u'\\':
        case u'"':
            return false;
        default:
            break;
        }
    }
    return text.contains(QLatin1Char('.')) && text.count(QLatin1Char('@')) == 1;
}

QString fillPlaceholders(const QString &text, Clock &clock)
{
    QString out = text;
    const auto fill = [&out](QStringView placeholder, const auto &reading) {
        if (out.contains(placeholder))
            out.replace(placeholder.toString(), reading());
    };
    fill(u"<<cymd>>", [&clock] { return clock.today().toString(u"yyyyMMdd"); });
    fill(u"<<cym>>", [&clock] { return clock.today().toString(u"yyyyMM"); });
    fill(u"<<year>>", [&clock] { return clock.today().toString(u"yyyy"); });
    fill(u"<<hms>>", [&clock] { return clock.now().time().toString(u"HHmmss"); });
    return out;
}

ShellRequest planOpenRun(const QString &item, bool runElevated, FileAttributes &files, Clock &clock)
{
    if (likely_email_address(item))
        return {QStringLiteral("open"), QStringLiteral("mailto:") + item, {}, {}};

    // Slots 0 to 19: a 21st word never reaches the shell.
    const WordSlots words = splitWords(item);
    QString rest;
    for (std::size_t i = 2; i < words.size() - 1; ++i)
        rest += QLatin1Char(' ') + words[i];
    const QString a = fillPlaceholders(words[0], clock);
    const QString b = fillPlaceholders(words[1], clock);
    const QString c = fillPlaceholders(trimSpaces(rest), clock);

    // The quotes of a quoted first word stay on it for the shell; the folder
    // test and the working directory need the bare path.
    const QString folder = unwrapText(a);
    const bool isFolder = !folder.isEmpty() && files.isDirectory(folder);

    if (isFolder && b.isEmpty())
        return {QStringLiteral("explore"), a, {}, {}};
    if (runElevated && isFolder)
        return {QStringLiteral("runas"), b, c, folder};
    if (!isFolder)
        return {QStringLiteral("open"), a, b + QLatin1Char(' ') + c, {}};
    return {QStringLiteral("open"), b, c, folder};
}

QString unableToOpenMessage(int code)
{
    return QStringLiteral("Unable to open \n(code %1)").arg(code);
}
