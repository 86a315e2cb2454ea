#include "wrapping.h"

QString unwrapText(const QString &text)
{
    if (text.size() < 2)
        return text;
    static const char16_t pairs[][2] = {
        {u'"', u'"'}, {u'\'', u'\''}, {u'(', u')'}, {u'{', u'}'}, {u'[', u']'}, {u'<', u'>'},
    };
    const char16_t first = text.front().unicode();
    const char16_t last = text.back().unicode();
    for (const auto &pair : pairs) {
        if (first == pair[0] && last == pair[1])
            return text.mid(1, text.size() - 2);
    }
    return text;
}
