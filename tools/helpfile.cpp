#include "helpfile.h"

#include "apperror.h"
#include "listfile.h"
#include "textfile.h"

QStringList HelpFile::rows(QByteArrayView bytes)
{
    QStringList shown;
    for (const QByteArrayView &line : ListFile::splitLines(bytes))
        shown.append(QLatin1Char(' ') + ListFile::decodeLine(line));
    return shown;
}

QStringList HelpFile::read(const QString &path)
{
    try {
        return rows(TextFile::read(path));
    } catch (const AppError &error) {
        if (error.number() == AppError::fileNotFound().number())
            return {};
        // Errors 70 and 75 stand for the settings file, whose failures end the
        // program; a help file that cannot be read only fails to show.
        if (error.number() == 70 || error.number() == 75)
            throw AppError(57, QStringLiteral("Device I/O error (the help file cannot be read: %1)")
                                   .arg(error.description()));
        throw;
    }
}
