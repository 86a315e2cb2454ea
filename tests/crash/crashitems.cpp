#include "crashitems.h"

namespace {

QByteArray checkOf(QByteArrayView bytes)
{
    quint64 h = 14695981039346656037ULL;
    for (char c : bytes) {
        h ^= quint8(c);
        h *= 1099511628211ULL;
    }
    return QByteArray::number(h, 16).rightJustified(16, '0');
}

} // namespace

namespace CrashItems {

QByteArray make(int id, int version, int length, QRandomGenerator &rng)
{
    QByteArray item = QByteArray::number(id) + '.' + QByteArray::number(version) + ':';
    const qsizetype head = item.size();
    item.resize(head + qMax(length, 1));
    for (qsizetype i = head; i < item.size(); ++i)
        item[i] = char('a' + rng.bounded(26));
    return item + ':' + checkOf(item);
}

std::optional<Parsed> parse(QByteArrayView line)
{
    const qsizetype lastColon = line.lastIndexOf(':');
    if (lastColon < 0 || line.size() - lastColon - 1 != 16)
        return std::nullopt;
    const QByteArrayView body = line.first(lastColon);
    if (checkOf(body) != line.sliced(lastColon + 1))
        return std::nullopt;
    const qsizetype dot = body.indexOf('.');
    const qsizetype colon = body.indexOf(':');
    if (dot <= 0 || colon <= dot)
        return std::nullopt;
    bool idOk = false;
    bool versionOk = false;
    const int id = body.first(dot).toInt(&idOk);
    const int version = body.sliced(dot + 1, colon - dot - 1).toInt(&versionOk);
    if (!idOk || !versionOk)
        return std::nullopt;
    return Parsed{id, version};
}

} // namespace CrashItems
