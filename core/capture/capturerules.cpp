#include "capturerules.h"

#include "listfile.h"
#include "textrules.h"

namespace CaptureRules {

namespace {

// A whole number from 1 to 99 with spaces around it allowed; 0 otherwise.
int listNumber(QStringView value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok, 10);
    return ok && n >= 1 && n <= 99 ? n : 0;
}

} // namespace

int listFromSetting(QStringView value)
{
    return listNumber(value);
}

std::optional<int> listFromOption(QStringView value)
{
    if (value.trimmed().compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return 0;
    const int n = listNumber(value);
    if (n == 0)
        return std::nullopt;
    return n;
}

bool mayKeep(const ClipboardChange &change, Verdict *why)
{
    Verdict verdict;
    if (change.initial)
        verdict = Verdict::NotNew;
    else if (change.ownCopy)
        verdict = Verdict::OwnCopy;
    else if (change.secret)
        verdict = Verdict::Secret;
    else if (change.text.isEmpty())
        verdict = Verdict::NoText;
    else
        return true;
    if (why)
        *why = verdict;
    return false;
}

QString itemText(const QString &clipboardText)
{
    return TextRules::filterCRLF(clipboardText).text;
}

Plan plan(const ClipboardChange &change, QByteArrayView listBytes)
{
    Plan result;
    if (!mayKeep(change, &result.verdict))
        return result;
    const QString item = itemText(change.text);
    if (item.isEmpty()) {
        result.verdict = Verdict::NoText;
        return result;
    }

    QList<QByteArrayView> lines = ListFile::splitLines(listBytes);
    lines.removeIf([](const QByteArrayView &line) { return line.isEmpty(); });
    if (!lines.isEmpty() && ListFile::decodeLine(lines.last()) == item) {
        result.verdict = Verdict::Repeat;
        return result;
    }

    const QByteArray encoded = ListFile::encodeItem(item);
    if (lines.size() < maxItems) {
        result.verdict = Verdict::Appended;
        // A file that ends in a line end (or is empty) needs none before the item.
        const bool ended = listBytes.isEmpty() || ListFile::endsWithLineEnd(listBytes);
        if (!ended)
            result.bytes = ListFile::lineBreak.toByteArray();
        result.bytes += encoded;
        return result;
    }
    result.verdict = Verdict::AppendedErasingOldest;
    lines.remove(0, lines.size() - (maxItems - 1));
    lines.append(encoded);
    result.bytes = ListFile::joinLines(lines);
    return result;
}

} // namespace CaptureRules
