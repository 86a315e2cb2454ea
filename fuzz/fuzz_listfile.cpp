// Feeds arbitrary bytes through the list file's reader and back: the lines,
// the items loaded from them (whole and as a file that was appended to), the
// texts decoded from the items, and the rewrites that keep every item, which
// must give back every non-blank line byte for byte.

#include "fuzzcheck.h"
#include "listcontent.h"
#include "listfile.h"
#include "listitems.h"
#include "rewritecontent.h"
#include "textfile.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace {

// Small enough that inputs reach past the lines a load examines.
constexpr int maxLines = 40;

QByteArray nonBlankLinesJoined(QByteArrayView bytes)
{
    QList<QByteArrayView> kept;
    for (const QByteArrayView &line : ListFile::splitLines(bytes))
        if (!line.isEmpty())
            kept.append(line);
    return ListFile::joinLines(kept);
}

void checkLines(QByteArrayView bytes)
{
    const QList<QByteArrayView> lines = ListFile::splitLines(bytes);
    qsizetype total = 0;
    for (const QByteArrayView &line : lines) {
        require(!line.contains('\r'));
        require(line.data() >= bytes.data() && line.data() + line.size() <= bytes.data() + bytes.size());
        total += line.size();
    }
    require(total <= bytes.size());
    // Joined again, the lines read back the same, but for a blank last line,
    // whose line end is the one a joined file leaves off.
    const QByteArray joined = ListFile::joinLines(lines);
    QList<QByteArrayView> expected = lines;
    if (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    require(ListFile::splitLines(joined) == expected);
    require(ListFile::isJoined(bytes) == (joined == bytes));
    while (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    require(ListFile::isJoined(ListFile::joinLines(expected)));

    // The check in pieces agrees with the check of the whole.
    ListFile::JoinedCheck check;
    for (qsizetype at = 0; at < bytes.size(); at += 7)
        check.feed(bytes.sliced(at, qMin<qsizetype>(7, bytes.size() - at)));
    require(check.joined() == ListFile::isJoined(bytes));

    // The first lines and where the rest starts.
    qsizetype rest = -1;
    const QList<QByteArrayView> first = ListFile::splitLines(bytes, 3, &rest);
    require(first.size() == qMin<qsizetype>(3, lines.size()));
    require(rest >= 0 && rest <= bytes.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        require(first[i] == lines[i]);

    require(ListFile::withoutBlankLines(bytes) == nonBlankLinesJoined(bytes));
}

void checkItems(const QByteArray &bytes)
{
    ListItems items(maxLines);
    items.load(bytes);
    const QList<QByteArrayView> lines = ListFile::splitLines(bytes, maxLines);
    QList<QByteArrayView> nonBlank;
    for (const QByteArrayView &line : lines)
        if (!line.isEmpty())
            nonBlank.append(line);
    require(items.count() == nonBlank.size());
    require(items.lineCount() == lines.size());
    for (int i = 0; i < items.count(); ++i) {
        require(items.bytes(i) == nonBlank[i]);
        // The text goes back to the very bytes it came from.
        const QString text = items.text(i);
        require(ListFile::encodeItem(text, items.isLatin1(i)) == items.bytes(i));
        require(items.isLatin1(i) == !ListFile::isValidUtf8(items.bytes(i)));
        const QString start = items.prefix(i, 5);
        require(text.startsWith(start) && start.size() <= 5);
        require(start.isEmpty() || !start.back().isHighSurrogate() || start.size() < 5);
    }

    // Every item in its order, then what the load did not examine: the
    // rewrite holds every non-blank line of the file.
    QList<qint16> order;
    for (int i = 0; i < items.count(); ++i)
        order.append(qint16(i));
    ListContent content(bytes);
    RewriteContent::inOrder(bytes, items.lineCount(), items, order, 0, content);
    require(TextFile::joined(content.pieces()) == nonBlankLinesJoined(bytes));
    ListContent cleansed(bytes);
    RewriteContent::withoutBlankLines(bytes, cleansed);
    require(TextFile::joined(cleansed.pieces()) == nonBlankLinesJoined(bytes));
}

void checkAppendedTail(const QByteArray &bytes)
{
    // The file read in two goes (a program appended after the first) holds
    // the items of the file read at once.
    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(quint8(bytes[0])) % (bytes.size() + 1);
    ListItems whole(maxLines);
    whole.load(bytes);
    ListItems twice(maxLines);
    twice.load(bytes.first(cut));
    if (!twice.appendTail(QByteArrayView(bytes).sliced(cut)))
        return;
    require(twice.count() == whole.count());
    require(twice.lineCount() == whole.lineCount());
    for (int i = 0; i < whole.count(); ++i)
        require(twice.bytes(i) == whole.bytes(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkLines(bytes);
    checkItems(bytes);
    checkAppendedTail(bytes);
    return 0;
}
