#pragma once

#include <QString>

class App;

// The rules that turn any text into a valid item text (one line, within the
// length limit) or into a text fit to show on one line.
class TextRules
{
public:
    static constexpr qsizetype itemLengthLimit = 1048576;
    static constexpr qsizetype functionLimit = 65536;

    explicit TextRules(App &app) : m_app(app) {}

    // Every line break (CR LF, lone CR, lone LF) becomes one space, a space
    // just before a break merging with it; then the length limit applies.
    void filterCRLF(QString &text, bool quiet);
    // The text cut to the item length limit; unless `quiet`, a cut is announced.
    QString limitTextLength(const QString &text, bool quiet);
    // Control characters become spaces, then spaces are trimmed at both ends.
    // Texts over the function limit come back unchanged, with a timed message.
    QString clean_string(const QString &text);

private:
    App &m_app;
};

// Removes spaces (character 32 only) at both ends.
QString trimSpaces(const QString &text);
// The first `n` characters of `text`, one fewer when the cut would split a surrogate pair.
QString leftWhole(const QString &text, qsizetype n);
// Every control character (code below 32) replaced by one space.
QString replaceControlCharacters(QString text);
