#include "rewritecontent.h"

#include "listfile.h"

namespace RewriteContent {

void withoutBlankLines(const QByteArray &old, ListContent &out)
{
    for (const QByteArrayView &line : ListFile::splitLines(old)) {
        if (!line.isEmpty())
            out.line(line);
    }
}

qint16 inOrder(const QByteArray &old, int loadedLines, const ListItems &items, const QList<qint16> &order,
               qint16 current, ListContent &out)
{
    qint16 newCurrent = current;
    int written = 0;
    for (const qint16 k : order) {
        if (k < 0 || k >= items.count())
            continue;
        if (k == current)
            newCurrent = qint16(written);
        // The bytes as they were read, so a new order changes no line.
        out.line(items.bytes(k));
        ++written;
    }
    qsizetype restOffset = 0;
    ListFile::splitLines(old, loadedLines, &restOffset);
    for (const QByteArrayView &line : ListFile::splitLines(QByteArrayView(old).sliced(restOffset))) {
        if (!line.isEmpty())
            out.line(line);
    }
    return newCurrent;
}

} // namespace RewriteContent
