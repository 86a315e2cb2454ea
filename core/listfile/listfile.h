#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The list file format, on bytes: a line ends at CR LF, at a lone CR or at a
// lone LF (what editors and shell tools here write); writers put CR LF between
// lines and none at the end. The program's own items never hold a line break,
// so no file it wrote reads differently for the lone LF.
// Lines are kept as bytes wherever the program does not need their text, so a
// rewrite never changes a line it did not mean to change.
namespace ListFile {

inline constexpr QByteArrayView lineBreak{"\r\n", 2};

// Whether `bytes` end with a line end of any kind, so what follows begins a
// line of its own.
inline bool endsWithLineEnd(QByteArrayView bytes)
{
    return bytes.endsWith('\r') || bytes.endsWith('\n');
}

// Finds the line ends of one buffer: the next CR or LF from a position. Each
// byte is looked for with memchr and remembered until passed, so a file of
// CR LFs costs two fast scans rather than a byte-by-byte one.
class LineEndScan
{
public:
    LineEndScan(const char *data, qsizetype size) : m_data(data), m_size(size) {}
    // The offset of the first CR or LF at or after `from`; size when none.
    qsizetype next(qsizetype from);

private:
    qsizetype find(char byte, qsizetype from) const;

    const char *m_data;
    qsizetype m_size;
    qsizetype m_cr = -1;
    qsizetype m_lf = -1;
};

// The lines of `bytes`, at most `maxLines` of them (negative: all). A final
// line end adds no line. When `restOffset` is given it receives the offset of
// the first byte after the lines returned.
QList<QByteArrayView> splitLines(QByteArrayView bytes, qsizetype maxLines = -1,
                                 qsizetype *restOffset = nullptr);

// The lines joined by CR LF, with no line end after the last.
QByteArray joinLines(const QList<QByteArrayView> &lines);

// Whether `bytes` are already their own lines joined by CR LF: no lone CR,
// no lone LF and no line end at the end, so joinLines(splitLines(bytes)) gives them back.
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
