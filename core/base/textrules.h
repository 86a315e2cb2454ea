#pragma once

#include <QString>
#include <QStringView>

// The rules that turn any text into a valid item text (one line, within the
// length limit) or into a text fit to show on one line. They are pure: each
// returns its text and what happened, and the caller tells the user.
namespace TextRules {

inline constexpr qsizetype itemLengthLimit = 1048576;
inline constexpr qsizetype functionLimit = 65536;

struct Result
{
    QString text;
    // The text was cut to the item length limit.
    bool cut = false;
    // The text was over the function limit and came back unchanged.
    bool overLimit = false;
};

// Every line break (CR LF, lone CR, lone LF) becomes one space, a space
// just before a break merging with it; then the length limit applies. The
// time grows with the length of the text that can reach the result, not with
// the whole text: of a long text only a start a few times the limit is
// filtered.
Result filterCRLF(QString text);
// The same rules with another length limit.
Result filterCRLF(QString text, qsizetype lengthLimit);
// The text cut to the item length limit.
Result limitTextLength(const QString &text);
// Control characters become spaces, then spaces are trimmed at both ends.
// Texts over the function limit come back unchanged.
Result clean_string(const QString &text);

// Every CR LF pair becomes CR, then every remaining LF becomes CR, so each
// line break of the text is one CR. One pass over the text.
QString lineBreaksAsCR(QString text);

} // namespace TextRules

// Removes spaces (character 32 only) at both ends.
QString trimSpaces(const QString &text);
QStringView trimSpaces(QStringView text);
// The first `n` characters of `text`, one fewer when the cut would split a surrogate pair.
QString leftWhole(const QString &text, qsizetype n);
