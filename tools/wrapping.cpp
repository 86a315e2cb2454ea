#include "wrapping.h"

namespace {

struct Pair
{
    char16_t opening;
    char16_t closing;
};

constexpr Pair pairs[] = {
    {u'"', u'"'}, {u'\'', u'\''}, {u'(', u')'}, {u'{', u'}'}, {u'[', u']'}, {u'<', u'>'},
};

// Picker rows 1 to 6, in the order the picker shows them.
constexpr Pair wrapPairs[] = {
    {u'\'', u'\''}, {u'"', u'"'}, {u'(', u')'}, {u'{', u'}'}, {u'[', u']'}, {u'<', u'>'},
};

} // namespace

QStringList wrapOptionRows()
{
    return {QString(),
            QStringLiteral("' '"),
            QStringLiteral("\" \""),
            QStringLiteral("( )"),
            QStringLiteral("{ }"),
            QStringLiteral("[ ]"),
            QStringLiteral("< >"),
            QString(),
            QString()};
}

std::optional<QString> wrapText(const QString &text, int row)
{
    if (row < 1 || row > 6)
        return std::nullopt;
    const Pair pair = wrapPairs[row - 1];
    QString out;
    out.reserve(text.size() + 2);
    out.append(QChar(pair.opening));
    out.append(text);
    out.append(QChar(pair.closing));
    return out;
}

QString unwrapText(const QString &text)
{
    if (text.size() < 2)
        return text;
    const char16_t first = text.front().unicode();
    const char16_t last = text.back().unicode();
    for (const Pair &pair : pairs) {
        if (first == pair.opening && last == pair.closing)
            return text.mid(1, text.size() - 2);
    }
    return text;
}
