/*
 * Builds the two halves of the message for a failed rewrite: whereAfterFailedReplacement() words
 * the state of the list, and rewriteFailureText() sets such a text below the error's number,
 * description and context.
 */
#include "rewritereport.h"

#include "apperror.h"

QString rewriteFailureText(const AppError &error, const QString &context, const QString &whereTheListIs)
{
    const QString where = error.path().isEmpty() ? whereTheListIs : error.path() + QLatin1Char('\n') + whereTheListIs;
    // The three texts go in with one arg() call, so a "%1" inside a path or description stays as
    // it is.
    return QStringLiteral("Error %1  \n\"%2\"\n   context = %3\n\n%4")
        .arg(error.number())
        .arg(error.description(), context, where);
}

QString whereAfterFailedReplacement(bool newContentInPlace, const QString &copyKind, const QString &copyPath)
{
    QString where = newContentInPlace
                        ? QStringLiteral("The list file holds the complete new list, but it may not be safely on disk yet.")
                        : QStringLiteral("The list file is unchanged: it still holds the complete old list.");
    if (!copyPath.isEmpty())
        where += QStringLiteral(" The %1 is %2in the temp copy:\n%3")
                     .arg(copyKind, newContentInPlace ? QStringLiteral("also ") : QString(), copyPath);
    return where;
}
