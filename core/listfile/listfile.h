#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The list file format, on bytes: a line ends at CR LF or at a lone CR (a lone
// LF stays in the line); writers put CR LF between lines and none at the end.
// Lines are kept as bytes wherever the program does not need their text, so a
// rewrite never changes a line it did not mean to change.
namespace ListFile {

inline constexpr QByteArrayView lineBreak{"\r\n", 2};

// The lines of `bytes`, at most `maxLines` of them (negative: all). A final
// line end adds no line. When `restOffset` is given it receives the offset of
// the first byte after the lines returned.
QList<QByteArrayView> splitLines(QByteArrayView bytes, qsizetype maxLines = -1,
                                 qsizetype *restOffset = nullptr);

// The lines joined by CR LF, with no line end after the last.
QByteArray joinLines(const QList<QByteArrayView> &lines);

// Whether `bytes` are already their own lines joined by CR LF: no lone CR
// and no line end at the end, so joinLines(splitLines(bytes)) gives them back.
bool isJoined(QByteArrayView bytes);

// isJoined() for bytes that come in pieces, so a big file can be looked
// through without being held whole.
class JoinedCheck
{
public:
    void feed(QByteArrayView piece);
    // For the bytes fed so far, taken as the whole.
    bool joined() const { return m_joined && !m_pendingCr && !m_endsWithBreak; }

private:
    bool m_joined = true;
    // The last byte fed was a CR whose LF may come in the next piece.
    bool m_pendingCr = false;
    // The last bytes fed were a CR LF.
    bool m_endsWithBreak = false;
};

// Every non-blank line of `bytes`, joined by CR LF.
QByteArray withoutBlankLines(QByteArrayView bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);

// A line's text: UTF-8 when the line is valid UTF-8, else Latin-1, so no byte
// is ever replaced. `latin1` tells which was used.
QString decodeLine(QByteArrayView line, bool *latin1 = nullptr);

// The bytes of an item text: Latin-1 for a line that was read as Latin-1 (so
// it is written back byte for byte), else UTF-8.
QByteArray encodeItem(const QString &text, bool latin1 = false);

} // namespace ListFile
