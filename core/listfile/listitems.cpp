#include "listitems.h"

#include "listfile.h"
#include "textrules.h"

#include <QStringDecoder>

#include <cstring>

namespace {

const QByteArrayView byteOrderMark("\xef\xbb\xbf", 3);

// The chunk of lines that hold no bytes (they are never looked up).
constexpr int noChunk = 0;

// Whether `bytes` are CR LFs and nothing else, so no line's bytes are in them.
bool onlyLineEnds(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        if (bytes[i] != '\r' || bytes[i + 1] != '\n')
            return false;
    }
    return true;
}

// Bytes whose validity as UTF-8 is already known.
QString decodeKnown(QByteArrayView bytes, bool latin1)
{
    if (latin1)
        return QString::fromLatin1(bytes);
    if (!bytes.startsWith(byteOrderMark))
        return QString::fromUtf8(bytes);
    // A plain UTF-8 decode drops a leading byte order mark; the item keeps it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Splits pieces written one after another into lines, as if they were one
// buffer: a line that runs across pieces is copied into a chunk of its own,
// every other line stays where it is.
class ListItemsScanner
{
public:
    ListItemsScanner(QList<QByteArray> &chunks, int maxLines, int linesBefore)
        : m_chunks(chunks), m_maxLines(maxLines), m_lines(linesBefore)
    {
    }

    template<typename Sink>
    void piece(int chunk, qsizetype base, QByteArrayView bytes, Sink &&onLine)
    {
        const char *data = bytes.data();
        const qsizetype size = bytes.size();
        qsizetype pos = 0;
        if (m_skipLf && size > 0) {
            // A CR at the end of the previous piece and an LF here are one line end.
            if (data[0] == '\n') {
                pos = 1;
                m_end = 2;
            }
            m_skipLf = false;
        }
        ListFile::LineEndScan ends(data, size);
        while (pos < size) {
            if (full()) {
                m_rest = true;
                return;
            }
            const qsizetype end = ends.next(pos);
            if (end == size) {
                carry(chunk, base + pos, QByteArrayView(data + pos, size - pos));
                return;
            }
            carry(chunk, base + pos, QByteArrayView(data + pos, end - pos));
            const bool lf = data[end] == '\n';
            finishLine(onLine, 1);
            m_endIsLf = lf;
            pos = end + 1;
            if (lf)
                continue;
            if (pos < size) {
                if (data[pos] == '\n') {
                    ++pos;
                    m_end = 2;
                }
            } else {
                m_skipLf = true;
            }
        }
    }

    template<typename Sink>
    void finish(Sink &&onLine)
    {
        if (m_open)
            finishLine(onLine, 0);
    }

    bool full() const { return m_maxLines >= 0 && m_lines >= m_maxLines; }
    // Bytes were left after the last line examined.
    bool rest() const { return m_rest; }
    int lines() const { return m_lines; }
    // The line end after the last line: none, CR, or CR LF, by its length...
    qsizetype lastEnd() const { return m_end; }
    // ...and whether a length of 1 is a lone LF rather than a lone CR.
    bool lastEndIsLf() const { return m_endIsLf; }

private:
    void carry(int chunk, qsizetype offset, QByteArrayView bytes)
    {
        if (!m_open) {
            m_open = true;
            m_chunk = chunk;
            m_offset = offset;
            m_size = bytes.size();
            m_copied = false;
            return;
        }
        if (bytes.isEmpty())
            return;
        if (!m_copied) {
            if (m_size == 0) {
                // Nothing was carried yet: the line begins here.
                m_chunk = chunk;
                m_offset = offset;
                m_size = bytes.size();
                return;
            }
            m_copy = QByteArray(m_chunks.at(m_chunk).constData() + m_offset, m_size);
            m_copied = true;
        }
        m_copy.append(bytes);
    }

    template<typename Sink>
    void finishLine(Sink &onLine, qsizetype end)
    {
        if (m_copied) {
            m_chunks.append(m_copy);
            m_copy.clear();
            m_chunk = int(m_chunks.size() - 1);
            m_offset = 0;
            m_size = m_chunks.last().size();
        }
        onLine(m_chunk, m_offset, m_size);
        m_open = false;
        m_copied = false;
        m_end = end;
        m_endIsLf = false;
        ++m_lines;
    }

    QList<QByteArray> &m_chunks;
    int m_maxLines;
    int m_lines;
    bool m_skipLf = false;
    bool m_rest = false;
    qsizetype m_end = 0;
    bool m_endIsLf = false;
    // The line read so far, not ended yet.
    bool m_open = false;
    int m_chunk = 0;
    qsizetype m_offset = 0;
    qsizetype m_size = 0;
    bool m_copied = false;
    QByteArray m_copy;
};

} // namespace

void ListItems::clear()
{
    m_chunks.clear();
    m_items.clear();
    m_lineCount = 0;
    m_lastChunk = 0;
    m_lastOffset = 0;
    m_lastSize = 0;
    m_lastEnd = 0;
    m_lastBlank = false;
    m_blankBeforeLast = false;
    m_hiddenLines = false;
    m_wholeChunk = -1;
    m_cachedIndex = -1;
    m_cachedText.clear();
}

const QByteArray *ListItems::wholeBytes() const
{
    return m_wholeChunk >= 0 ? &m_chunks.at(m_wholeChunk) : nullptr;
}

qint64 ListItems::heldBytes() const
{
    qint64 total = 0;
    for (const QByteArray &chunk : m_chunks)
        total += chunk.size();
    return total;
}

QByteArray ListItems::takeBuffer()
{
    int best = -1;
    for (int k = 0; k < m_chunks.size(); ++k) {
        if (m_chunks.at(k).isDetached() && (best < 0 || m_chunks.at(k).capacity() > m_chunks.at(best).capacity()))
            best = k;
    }
    QByteArray buffer = best >= 0 ? std::move(m_chunks[best]) : QByteArray();
    clear();
    return buffer;
}

void ListItems::load(QByteArray bytes)
{
    clear();
    m_chunks.append(std::move(bytes));
    m_wholeChunk = 0;
    const QByteArrayView whole(m_chunks.first());
    scan({whole}, 0);
}

void ListItems::load(const ByteSlices &pieces, const QList<QByteArray> &owners)
{
    // The pieces may point into the items loaded so far (a new order of
    // them): those buffers are kept until the pieces are placed.
    QList<QByteArray> chunks = owners;
    chunks.append(m_chunks);
    clear();
    m_chunks = std::move(chunks);
    scan(pieces, 0);
    dropUnused();
    // One piece that is a whole buffer: the table keeps all the bytes in it.
    const QByteArrayView only = pieces.size() == 1 ? pieces.first() : QByteArrayView();
    for (int k = 0; k < m_chunks.size() && !only.isEmpty(); ++k) {
        if (m_chunks.at(k).constData() == only.data() && m_chunks.at(k).size() == only.size())
            m_wholeChunk = k;
    }
}

void ListItems::dropUnused()
{
    QList<int> newIndex(m_chunks.size(), -1);
    for (const Item &it : std::as_const(m_items))
        newIndex[it.chunk] = 0;
    // A blank last line points into no chunk.
    const bool lastHasBytes = m_lineCount > 0 && m_lastSize > 0;
    if (lastHasBytes)
        newIndex[m_lastChunk] = 0;
    QList<QByteArray> kept;
    for (int k = 0; k < m_chunks.size(); ++k) {
        if (newIndex.at(k) == 0) {
            newIndex[k] = int(kept.size());
            kept.append(m_chunks.at(k));
        }
    }
    for (Item &it : m_items)
        it.chunk = newIndex.at(it.chunk);
    m_lastChunk = lastHasBytes ? newIndex.at(m_lastChunk) : 0;
    m_chunks = std::move(kept);
}

bool ListItems::appendTail(QByteArrayView tail)
{
    if (m_hiddenLines)
        return false;
    if (tail.isEmpty())
        return true;
    m_cachedIndex = -1;
    m_cachedText.clear();
    if (appendTailToWhole(tail))
        return true;
    m_wholeChunk = -1;
    if (m_lineCount == 0) {
        m_chunks.append(tail.toByteArray());
        scan({QByteArrayView(m_chunks.last())}, 0);
        return true;
    }
    // The appended bytes may lengthen the last line, or give its lone CR the
    // LF of a CR LF: the last line is read again together with them.
    QByteArray again;
    again.reserve(m_lastSize + m_lastEnd + tail.size());
    if (m_lastSize > 0)
        again.append(m_chunks.at(m_lastChunk).constData() + m_lastOffset, m_lastSize);
    again.append(m_lastEndIsLf ? "\n" : "\r\n", m_lastEnd);
    again.append(tail);
    if (!m_lastBlank)
        m_items.removeLast();
    const bool blankBefore = m_blankBeforeLast;
    m_chunks.append(std::move(again));
    scan({QByteArrayView(m_chunks.last())}, m_lineCount - 1);
    m_blankBeforeLast = m_blankBeforeLast || blankBefore;
    return true;
}

bool ListItems::appendTailToWhole(QByteArrayView tail)
{
    if (m_wholeChunk < 0 || !m_chunks.at(m_wholeChunk).isDetached())
        return false;
    QByteArray &whole = m_chunks[m_wholeChunk];
    const qsizetype oldSize = whole.size();
    // Only into the room the buffer has: moving a big list to a bigger
    // buffer would cost more than keeping the tail apart.
    if (whole.capacity() - oldSize < tail.size())
        return false;
    whole.append(tail.data(), tail.size());
    if (m_lineCount == 0) {
        scan({QByteArrayView(whole)}, 0);
        return true;
    }
    // The last line is read again together with what follows it, from where
    // it begins: the bytes may lengthen it or give its lone CR the LF of a CR LF.
    const qsizetype lastStart = oldSize - m_lastEnd - m_lastSize;
    if (!m_lastBlank)
        m_items.removeLast();
    const bool blankBefore = m_blankBeforeLast;
    scan({QByteArrayView(whole).sliced(lastStart)}, m_lineCount - 1);
    m_blankBeforeLast = m_blankBeforeLast || blankBefore;
    return true;
}

void ListItems::scan(const ByteSlices &pieces, int linesBefore)
{
    ListItemsScanner scanner(m_chunks, m_maxLines, linesBefore);
    bool blankBeforeLast = false;
    bool lastBlank = false;
    bool any = false;
    auto onLine = [&](int chunk, qsizetype offset, qsizetype size) {
        blankBeforeLast = blankBeforeLast || (any && lastBlank);
        any = true;
        lastBlank = size == 0;
        m_lastChunk = chunk;
        m_lastOffset = offset;
        m_lastSize = size;
        if (size > 0)
            m_items.append(Item{chunk, offset, size});
    };
    int owner = 0;
    for (const QByteArrayView &piece : pieces) {
        if (piece.isEmpty())
            continue;
        if (scanner.full()) {
            // What remains after the last line examined: the LF of its CR LF
            // is not a line of its own.
            scanner.piece(0, 0, piece, onLine);
            if (scanner.rest())
                break;
            continue;
        }
        const Placed placed = place(piece, owner);
        scanner.piece(placed.chunk, placed.base, placed.bytes, onLine);
    }
    scanner.finish(onLine);
    if (any) {
        m_lastBlank = lastBlank;
        m_blankBeforeLast = blankBeforeLast;
        m_lastEnd = scanner.lastEnd();
        m_lastEndIsLf = scanner.lastEndIsLf();
    }
    m_lineCount = scanner.lines();
    m_hiddenLines = scanner.rest();
}

ListItems::Placed ListItems::place(QByteArrayView piece, int &owner)
{
    owner = chunkHolding(piece, owner);
    if (owner < 0 && onlyLineEnds(piece)) {
        // A line end of its own holds no item's bytes: nothing to keep.
        owner = 0;
        return {noChunk, 0, piece};
    }
    if (owner < 0) {
        m_chunks.append(piece.toByteArray());
        owner = int(m_chunks.size() - 1);
    }
    const QByteArray &chunk = m_chunks.at(owner);
    const qsizetype base = piece.data() - chunk.constData();
    return {owner, base, QByteArrayView(chunk).sliced(base, piece.size())};
}

int ListItems::chunkHolding(QByteArrayView piece, int hint) const
{
    const auto inside = [&](int k) {
        const QByteArray &b = m_chunks.at(k);
        return piece.data() >= b.constData() && piece.data() + piece.size() <= b.constData() + b.size();
    };
    if (hint >= 0 && hint < m_chunks.size() && inside(hint))
        return hint;
    for (int k = 0; k < m_chunks.size(); ++k) {
        if (inside(k))
            return k;
    }
    return -1;
}

QByteArrayView ListItems::bytes(int index) const
{
    if (index < 0 || index >= m_items.size())
        return {};
    const Item &it = m_items.at(index);
    return QByteArrayView(m_chunks.at(it.chunk).constData() + it.offset, it.size);
}

bool ListItems::isLatin1(int index) const
{
    if (index < 0 || index >= m_items.size())
        return false;
    const Item &it = m_items.at(index);
    if (it.latin1 < 0)
        it.latin1 = ListFile::isValidUtf8(bytes(index)) ? 0 : 1;
    return it.latin1 == 1;
}

QString ListItems::text(int index) const
{
    if (index < 0 || index >= m_items.size())
        return QString();
    if (index != m_cachedIndex) {
        m_cachedText = decodeKnown(bytes(index), isLatin1(index));
        m_cachedIndex = index;
    }
    return m_cachedText;
}

QString ListItems::prefix(int index, qsizetype length) const
{
    if (index < 0 || index >= m_items.size())
        return QString();
    const QByteArrayView all = bytes(index);
    const bool latin1 = isLatin1(index);
    // A character is at most four bytes of UTF-8 (one of Latin-1), so these
    // bytes hold `length` whole characters; a sequence cut at their end
    // decodes after them and is cut off with the rest.
    const qsizetype enough = latin1 ? length : 4 * length + 4;
    if (all.size() <= enough)
        return leftWhole(decodeKnown(all, latin1), length);
    return leftWhole(decodeKnown(all.first(enough), latin1), length);
}
