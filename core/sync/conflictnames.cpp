/*
 * Recognises conflict copies purely by file name; no file is opened. listOfConflictCopy() tries
 * one anchored pattern after another and returns the list number from the first that fits.
 * copiesOf() works the other way, from a list file to its copies, by passing each candidate name
 * in the folder through that same function.
 */
#include "conflictnames.h"

#include "product.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ConflictNames {

int listOfConflictCopy(const QString &fileName)
{
    // The list's number as its file carries it: 1..99, no leading zero.
    static const QString number = QStringLiteral("([1-9][0-9]?)");
    // The name is escaped so that its characters match literally. The number is the one capturing
    // group of every pattern, which is why captured(1) serves them all; a group added to a pattern
    // must be non-capturing or stand after it.
    static const QString stem = QRegularExpression::escape(Product::productName()) + number;
    static const QRegularExpression patterns[] = {
        // Syncthing
        QRegularExpression(QStringLiteral("^%1(?:\\.sync-conflict-[0-9]{8}-[0-9]{6}(?:-[A-Z2-7]{7})?)+\\.txt$")
                               .arg(stem)),
        // Dropbox
        QRegularExpression(QStringLiteral("^%1 \\([^()/]+'s conflicted copy [0-9]{4}-[0-9]{2}-[0-9]{2}"
                                          "(?: \\([0-9]+\\))?\\)\\.txt$")
                               .arg(stem)),
        // Nextcloud and ownCloud
        QRegularExpression(
            QStringLiteral("^%1 \\(conflicted copy [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{6}\\)\\.txt$").arg(stem)),
        QRegularExpression(QStringLiteral("^%1_conflict-[0-9]{8}-[0-9]{6}\\.txt$").arg(stem)),
        // Seafile
        QRegularExpression(
            QStringLiteral("^%1 \\(SFConflict [^()/ ]+ [0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]{2}\\)\\.txt$")
                .arg(stem)),
    };
    for (const QRegularExpression &pattern : patterns) {
        const QRegularExpressionMatch match = pattern.match(fileName);
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    // Zero is free to mean "none" because the number pattern cannot start with 0.
    return 0;
}

QStringList copiesOf(const QString &listPath)
{
    static const QRegularExpression listName(
        QStringLiteral("^%1([1-9][0-9]?)\\.txt$").arg(QRegularExpression::escape(Product::productName())));
    const QFileInfo list(listPath);
    const QRegularExpressionMatch match = listName.match(list.fileName());
    if (!match.hasMatch())
        return {};
    const int number = match.captured(1).toInt();
    const QDir folder = list.dir();
    // The wildcard is just a coarse filter: it also lets through the list file itself and the
    // files of other lists. Comparing the whole number below keeps copies of list 12 away from
    // list 1.
    const QStringList names = folder.entryList({Product::productName() + QLatin1Char('*')}, QDir::Files);
    QStringList copies;
    for (const QString &name : names) {
        if (listOfConflictCopy(name) == number)
            copies.append(folder.filePath(name));
    }
    return copies;
}

} // namespace ConflictNames
