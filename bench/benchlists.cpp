/*
 * Builds numbered list items as bytes, padded with letters up to the wanted length.
 */
#include "benchlists.h"

QByteArray benchListFile(int count, int length)
{
    QByteArray out;
    out.reserve(qsizetype(count) * (length + 2));
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += "\r\n";
        QByteArray item = QByteArray::number(i) + ' ';
        while (item.size() < length)
            item += char('a' + (item.size() + i) % 26);
        // Cuts a number that is longer than `length`: item 10 becomes "1" at length 1.
        item.truncate(length);
        out += item;
    }
    return out;
}
