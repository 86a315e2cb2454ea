/*
 * Turns a recovery record into the dot-separated text that names a leftover file, and back.
 * ready() and append() fill a record from a file identity, and kind() writes it as text. parse()
 * splits such text, lets the first word choose the form and passes the fields to parseReady() or
 * parseAppend(). An unknown word, a wrong field count or a malformed field gives no record, and
 * ListWriter::recover() then leaves that file alone.
 */
#include "recoveryrecord.h"

#include <QList>

namespace {

// These words outlive the process in file names: if one changes, parse() no longer knows the
// leftovers of an earlier run.
const QLatin1String unfinishedWord("new");
const QLatin1String readyWord("ready");
const QLatin1String appendWord("append");

// A field of digits only (a leading minus where `negative`): the lenient
// number parsers would take a sign or spaces the program never writes.
bool digitsOnly(QStringView field, bool negative)
{
    if (negative && field.startsWith(QLatin1Char('-')))
        field = field.sliced(1);
    // A lone minus is empty by now, so it is refused too.
    if (field.isEmpty())
        return false;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<quint64> unsignedField(QStringView field)
{
    bool ok = false;
    const quint64 value = field.toULongLong(&ok);
    // The conversion catches overflow, the digit check what it tolerates: "+5" converts but is
    // refused.
    if (!ok || !digitsOnly(field, false))
        return std::nullopt;
    return value;
}

std::optional<qint64> signedField(QStringView field, bool negative)
{
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    if (!ok || !digitsOnly(field, negative))
        return std::nullopt;
    return value;
}

std::optional<QByteArray> hexField(QStringView field)
{
    // kind() writes two hex digits a byte, so an odd count is malformed. ListWriter::appendNamed()
    // records nothing for empty bytes.
    if (field.isEmpty() || field.size() % 2 != 0)
        return std::nullopt;
    for (const QChar c : field) {
        if (!c.isDigit() && (c.toLower() < QLatin1Char('a') || c.toLower() > QLatin1Char('f')))
            return std::nullopt;
    }
    return QByteArray::fromHex(field.toLatin1());
}

std::optional<RecoveryRecord> parseReady(const QList<QStringView> &fields)
{
    // The word counts as a field: "ready.42.1000.-5" gives inode 42, size 1000 and time -5.
    if (fields.size() != 4)
        return std::nullopt;
    const std::optional<quint64> inode = unsignedField(fields.at(1));
    const std::optional<qint64> size = signedField(fields.at(2), false);
    // A file may carry a time before 1970.
    const std::optional<qint64> mtime = signedField(fields.at(3), true);
    if (!inode || !size || !mtime)
        return std::nullopt;
    return RecoveryRecord{RecoveryRecord::Ready{*inode, *size, *mtime}};
}

std::optional<RecoveryRecord> parseAppend(const QList<QStringView> &fields)
{
    if (fields.size() != 5)
        return std::nullopt;
    const std::optional<quint64> inode = unsignedField(fields.at(1));
    const std::optional<qint64> offset = signedField(fields.at(2), false);
    const std::optional<qint64> length = signedField(fields.at(3), false);
    const std::optional<QByteArray> head = hexField(fields.at(4));
    if (!inode || !offset || !length || !head)
        return std::nullopt;
    return RecoveryRecord{RecoveryRecord::Append{*inode, *offset, *length, *head}};
}

} // namespace

RecoveryRecord RecoveryRecord::ready(const FileIdentity &read)
{
    return RecoveryRecord{Ready{read.inode, read.size, read.mtimeNs}};
}

RecoveryRecord RecoveryRecord::append(const FileIdentity &file, const QByteArray &bytes)
{
    // The size serves as the offset, so `file` must be the identity before the write: 30 bytes
    // added to a file of 1000 give offset 1000, length 30.
    return RecoveryRecord{Append{file.inode, file.size, bytes.size(), bytes.left(headBytes)}};
}

QString RecoveryRecord::kind() const
{
    if (const auto *ready = std::get_if<Ready>(&what))
        return QStringLiteral("%1.%2.%3.%4").arg(readyWord).arg(ready->inode).arg(ready->size).arg(ready->mtimeNs);
    if (const auto *append = std::get_if<Append>(&what)) {
        // The head is written as hex because a raw byte could be a dot, where parse() splits.
        return QStringLiteral("%1.%2.%3.%4.%5")
            .arg(appendWord)
            .arg(append->inode)
            .arg(append->offset)
            .arg(append->length)
            .arg(QString::fromLatin1(append->head.toHex()));
    }
    return unfinishedWord;
}

std::optional<RecoveryRecord> RecoveryRecord::parse(QStringView kind)
{
    const QList<QStringView> fields = kind.split(QLatin1Char('.'));
    // Splitting empty text still yields one empty field, so first() has something to return.
    const QStringView word = fields.first();
    if (word == unfinishedWord && fields.size() == 1)
        return RecoveryRecord{Unfinished{}};
    if (word == readyWord)
        return parseReady(fields);
    if (word == appendWord)
        return parseAppend(fields);
    return std::nullopt;
}
