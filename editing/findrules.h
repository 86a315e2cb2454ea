#pragma once

#include <QByteArrayView>
#include <QString>

class LineStream;

// The rules of find: what counts as a search text, and the search of the list
// file for the next matching row as the user sees the rows.
namespace FindRules {

// The input box that asks for the search text.
QString prompt();
QString title();

// Whether `text` is no search text: empty, or, once spaces are trimmed from
// both ends, beginning with a character below "!" (a space or a control
// character).
bool isNoText(const QString &text);

// The remembered search text for an answer of the input box: the answer with
// its leading spaces removed (its trailing spaces are part of the search). A
// cancelled box gives the empty text.
QString fromAnswer(const QString &answer);

// The line of the list file `file` to select for a search of `search` from
// the item at `current`, or -1 when no line contains it (letter case aside).
// Lines count from 0, blank lines included, and only the first `maxLines`
// lines (those the list can hold) are searched. In normal order it is the
// first match after `current`, else the first match of the file; in inverted
// order the last match before `current`, else the last match of the file:
// either way the nearest matching row below the selected one, wrapping round
// to the topmost matching row.
qint16 scanLines(LineStream &lines, const QString &search, qint16 current, bool invertOrder,
                 qsizetype maxLines);
// The same over the bytes of a list file.
qint16 scanLines(QByteArrayView file, const QString &search, qint16 current, bool invertOrder,
                 qsizetype maxLines);
// The same over the list file at `path`, read piece by piece. Throws AppError
// when the file cannot be read.
qint16 scanFile(const QString &path, const QString &search, qint16 current, bool invertOrder,
                qsizetype maxLines);

} // namespace FindRules
