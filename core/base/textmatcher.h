#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Tells whether a line of the list file contains a search text, without regard
// to letter case, for every character a list can hold: plain ASCII, UTF-8
// lines and lines read as Latin-1. Both sides go through full Unicode case
// folding, so "STRASSE" finds "straße" and "ǅ" finds "ǆ".
class TextMatcher
{
public:
    explicit TextMatcher(const QString &search);

    // Whether the line, given as the list file's bytes, contains the search text.
    bool matches(QByteArrayView line) const;
    // Whether the text contains the search text.
    bool matchesText(QStringView text) const;
    // matches() for a line already known to be plain ASCII.
    bool matchesAsciiLine(QByteArrayView line) const { return m_asciiSearch && matchesAscii(line); }
    // matchesText() for a text already folded with foldCase(): a line that
    // several matchers look at is folded once.
    bool matchesFolded(QStringView folded) const { return folded.contains(m_folded); }
    // The search text folded.
    const QString &folded() const { return m_folded; }

    // The full case folding of `text`: each character is replaced by its
    // folded form, which for a few characters is longer (ß becomes ss).
    static QString foldCase(QStringView text);
    // Whether the bytes are all plain ASCII (below 0x80).
    static bool isAscii(QByteArrayView bytes);

private:
    bool matchesAscii(QByteArrayView line) const;

    QString m_folded;
    // The folded search text as bytes when it is plain ASCII, else empty: a
    // line of plain ASCII folds to plain ASCII and can only match then.
    QByteArray m_asciiFolded;
    bool m_asciiSearch = false;
};
