/*
 * Cuts list file bytes into lines, joins them again, and turns single lines into text and back.
 * Splitting returns views into the caller's buffer, which must outlive them, while joining builds
 * new bytes. LineEndScan finds the line ends for both splitLines and JoinedCheck, and the latter
 * carries its state from piece to piece. Decoding rests on the strict UTF-8 check: its verdict
 * picks the codec, and the same flag handed to encodeItem brings the bytes back.
 */
#include "listfile.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace ListFile {

qsizetype LineEndScan::find(char byte, qsizetype from) const
{
    const void *at = std::memchr(m_data + from, byte, size_t(m_size - from));
    // A missing byte is remembered as the size, which no position inside the buffer passes, so it
    // is not searched for again.
    return at ? static_cast<const char *>(at) - m_data : m_size;
}

// Positions must not go backwards, as a remembered end may hide an earlier one. In "a\r\nb",
// next(0) finds CR at 1 and LF at 2 and gives 1; next(3) finds neither and gives the size, 4.
qsizetype LineEndScan::next(qsizetype from)
{
    if (from >= m_size)
        return m_size;
    if (m_cr < from)
        m_cr = find('\r', from);
    if (m_lf < from)
        m_lf = find('\n', from);
    return std::min(m_cr, m_lf);
}

QList<QByteArrayView> splitLines(QByteArrayView bytes, qsizetype maxLines, qsizetype *restOffset)
{
    QList<QByteArrayView> lines;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    LineEndScan ends(data, size);
    while (pos < size && (maxLines < 0 || lines.size() < maxLines)) {
        const qsizetype end = ends.next(pos);
        lines.append(QByteArrayView(data + pos, end - pos));
        if (end == size) {
            pos = size;
            break;
        }
        pos = end + 1;
        if (data[end] == '\r' && pos < size && data[pos] == '\n')
            ++pos;
    }
    if (restOffset)
        *restOffset = pos;
    return lines;
}

QByteArray joinLines(const QList<QByteArrayView> &lines)
{
    qsizetype total = 0;
    for (const QByteArrayView &line : lines)
        total += line.size() + 2;
    QByteArray out;
    out.reserve(total);
    // A flag rather than out.isEmpty(), because a blank first line still needs a break after it.
    bool first = true;
    for (const QByteArrayView &line : lines) {
        if (!first)
            out.append(lineBreak);
        out.append(line);
        first = false;
    }
    return out;
}

bool isJoined(QByteArrayView bytes)
{
    JoinedCheck check;
    check.feed(bytes);
    return check.joined();
}

void JoinedCheck::feed(QByteArrayView piece)
{
    if (!m_joined || piece.isEmpty())
        return;
    const char *data = piece.data();
    const qsizetype size = piece.size();
    qsizetype pos = 0;
    // More bytes follow, so a CR LF that ended the previous piece now stands between lines.
    m_endsWithBreak = false;
    if (m_pendingCr) {
        m_pendingCr = false;
        if (data[0] != '\n') {
            m_joined = false;
            return;
        }
        pos = 1;
        m_endsWithBreak = size == 1;
    }
    LineEndScan ends(data, size);
    while (pos < size) {
        const qsizetype at = ends.next(pos);
        if (at == size) {
            m_endsWithBreak = false;
            return;
        }
        // A lone LF becomes a CR LF when the lines are joined again.
        if (data[at] == '\n') {
            m_joined = false;
            return;
        }
        // This CR may be half of a CR LF, so the verdict waits for the next piece; until then
        // joined() says false.
        if (at + 1 == size) {
            m_pendingCr = true;
            return;
        }
        if (data[at + 1] != '\n') {
            m_joined = false;
            return;
        }
        pos = at + 2;
        // A CR LF at the very end ends the last line and is dropped by a join.
        m_endsWithBreak = pos == size;
    }
}

QByteArray withoutBlankLines(QByteArrayView bytes)
{
    QList<QByteArrayView> kept = splitLines(bytes);
    kept.removeIf([](const QByteArrayView &line) { return line.isEmpty(); });
    return joinLines(kept);
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Fast path over plain ASCII, eight bytes at a time.
        while (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            // The mask picks the top bit of each byte; a block with one set is checked byte by
            // byte.
            if (word & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned lowest;
        // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            lowest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            lowest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            lowest = 0x10000;
        } else {
            return false;
        }
        // Keeps the lead byte's 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes. E2 82 AC gives
        // 2, then 0x82, then 0x20AC.
        unsigned cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n)
                return false;
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString decodeLine(QByteArrayView line, bool *latin1)
{
    const bool valid = isValidUtf8(line);
    if (latin1)
        *latin1 = !valid;
    // Latin-1 gives one character per byte, so even a broken sequence can be written back.
    if (!valid)
        return QString::fromLatin1(line);
    if (!line.startsWith("\xef\xbb\xbf"))
        return QString::fromUtf8(line);
    // A plain UTF-8 decode drops a leading byte order mark; keep it, so the
    // line is written back as it was.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(line);
}

QByteArray encodeItem(const QString &text, bool latin1)
{
    return latin1 ? text.toLatin1() : text.toUtf8();
}

} // namespace ListFile
