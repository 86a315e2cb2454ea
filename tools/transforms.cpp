#include "transforms.h"

#include "textrules.h"

namespace {

TransformResult refused(const QString &text)
{
    return TransformResult{text, true, false};
}

bool isSurrogatePairAt(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}

// Appends the code point, as one or two UTF-16 units.
void appendCodePoint(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(char16_t(c)));
    }
}

// Upper or lower case with the platform's mapping. Most clipboard texts are
// mostly ASCII, whose mapping is simple; only the other runs go through the
// full mapping, which is several times slower. A lone surrogate is kept as it
// is (the full mapping would make it U+FFFD).
QString mapCase(const QString &text, bool upper)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    const auto keptAsIs = [p, n](qsizetype i) {
        const char16_t c = p[i];
        if (c < 128)
            return true;
        if (QChar::isHighSurrogate(c))
            return !(i + 1 < n && QChar::isLowSurrogate(p[i + 1]));
        if (QChar::isLowSurrogate(c))
            return !(i > 0 && QChar::isHighSurrogate(p[i - 1]));
        return false;
    };
    const char16_t from = upper ? u'a' : u'A';
    const char16_t to = upper ? u'z' : u'Z';

    QString out;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const qsizetype simpleStart = i;
        while (i < n && keptAsIs(i))
            ++i;
        if (i > simpleStart) {
            const qsizetype written = out.size();
            out.resize(written + (i - simpleStart));
            char16_t *d = reinterpret_cast<char16_t *>(out.data()) + written;
            for (qsizetype k = simpleStart; k < i; ++k) {
                const char16_t c = p[k];
                *d++ = (c >= from && c <= to) ? char16_t(c ^ 0x20) : c;
            }
        }
        const qsizetype otherStart = i;
        while (i < n && !keptAsIs(i))
            ++i;
        if (i > otherStart) {
            const QString run = text.mid(otherStart, i - otherStart);
            out += upper ? run.toUpper() : run.toLower();
        }
    }
    return out;
}

} // namespace

TransformResult squeeze(const QString &text)
{
    if (text.size() > TextRules::functionLimit)
        return refused(text);
    QString out;
    out.reserve(text.size());
    bool spacePending = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ')) {
            spacePending = true;
            continue;
        }
        if (spacePending) {
            out.append(QLatin1Char(' '));
            spacePending = false;
        }
        out.append(c);
    }
    return TransformResult{trimSpaces(out)};
}

TransformResult mixed_case(const QString &text)
{
    if (text.size() > TextRules::functionLimit)
        return refused(text);
    QString out;
    out.reserve(text.size());
    bool capitaliseNext = true;
    // The previous character (none at the start and after a line break) and
    // the one or two characters before the current one.
    bool havePrevious = false;
    char32_t previous = 0;
    QString previousTwo;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (isSurrogatePairAt(text, i)) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        c = QChar::toLower(c);
        appendCodePoint(out, capitaliseNext ? QChar::toUpper(c) : c);
        capitaliseNext = false;

        switch (c) {
        case U' ': case U'_': case U'/': case U'\\': case U'.': case U'"': case U'\r': case U'\n':
            capitaliseNext = true;
            break;
        case U'\'':
            capitaliseNext = !havePrevious || previous == U' '
                || previousTwo == QLatin1String(" o") || previousTwo == QLatin1String("o")
                || previousTwo == QLatin1String(" d") || previousTwo == QLatin1String("d");
            break;
        case U'c':
            capitaliseNext = previousTwo == QLatin1String(" m") || previousTwo == QLatin1String("m");
            break;
        default:
            break;
        }

        if (c == U'\r' || c == U'\n') {
            havePrevious = false;
            previousTwo.clear();
        } else {
            previousTwo.clear();
            if (havePrevious)
                appendCodePoint(previousTwo, previous);
            appendCodePoint(previousTwo, c);
            previous = c;
            havePrevious = true;
        }
    }
    return TransformResult{out};
}

TransformResult altSlash(const QString &text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const qsizetype backslash = text.indexOf(QLatin1Char('\\'));
    if (slash < 0 && backslash < 0)
        return TransformResult{text, false, true};
    QString out = text;
    if (slash >= 0 && (backslash < 0 || slash < backslash))
        out.replace(QLatin1Char('/'), QLatin1Char('\\'));
    else
        out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return TransformResult{out};
}

QString transformContext(Transform transform)
{
    switch (transform) {
    case Transform::MixedCase:
        return QStringLiteral("mixed_case");
    case Transform::Clean:
        return QStringLiteral("clean_string");
    case Transform::Squeeze:
        return QStringLiteral("squeeze");
    default:
        return QString();
    }
}

TransformResult applyTransform(Transform transform, const QString &text)
{
    switch (transform) {
    case Transform::UpperCase:
        return TransformResult{mapCase(text, true)};
    case Transform::MixedCase:
        return mixed_case(text);
    case Transform::LowerCase:
        return TransformResult{mapCase(text, false)};
    case Transform::Trim:
        return TransformResult{trimSpaces(text)};
    case Transform::Clean: {
        const TextRules::Result cleaned = TextRules::clean_string(text);
        return TransformResult{cleaned.text, cleaned.overLimit};
    }
    case Transform::Squeeze:
        return squeeze(text);
    case Transform::Indent:
        return TransformResult{QLatin1Char('\t') + text};
    case Transform::AltSlash:
        return altSlash(text);
    }
    return TransformResult{text};
}
