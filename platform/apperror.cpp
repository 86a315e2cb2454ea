#include "apperror.h"

#include <cerrno>
#include <cstring>

AppError::AppError(int number, QString description)
    : m_number(number), m_description(std::move(description))
{
    m_what = QByteArray::number(number) + ' ' + m_description.toUtf8();
}

AppError AppError::aboutFile(const QString &path) const
{
    AppError named = *this;
    named.m_path = path;
    return named;
}

const char *AppError::what() const noexcept
{
    return m_what.constData();
}

AppError AppError::fileNotFound() { return AppError(53, QStringLiteral("File not found")); }
AppError AppError::permissionDenied() { return AppError(70, QStringLiteral("Permission denied")); }
AppError AppError::pathAccess() { return AppError(75, QStringLiteral("Path/File access error")); }
AppError AppError::pathNotFound() { return AppError(76, QStringLiteral("Path not found")); }
AppError AppError::subscriptOutOfRange() { return AppError(9, QStringLiteral("Subscript out of range")); }
AppError AppError::clipboardBusy() { return AppError(clipboardBusyNumber, QStringLiteral("Can't open Clipboard")); }
AppError AppError::outOfMemory() { return AppError(7, QStringLiteral("Out of memory")); }

AppError AppError::notRegularFile(const QString &path)
{
    return AppError(68, QStringLiteral("Device unavailable (%1 is not a regular file)").arg(path));
}

AppError AppError::linkNotFollowed(const QString &path)
{
    return AppError(52, QStringLiteral("Bad file name or number (%1 is a symbolic link that is not followed: "
                                       "another user may write its folder, or it leads to another user's file)")
                            .arg(path));
}

AppError AppError::fromErrno(int err, bool creating)
{
    switch (err) {
    case ENOENT:
        return creating ? pathNotFound() : fileNotFound();
    case ENOTDIR:
        return pathNotFound();
    case EACCES:
    case EPERM:
    case EROFS: {
        AppError refused = creating || err == EROFS ? pathAccess() : permissionDenied();
        refused.m_refused = true;
        return refused;
    }
    case EISDIR:
        return pathAccess();
    case ENOSPC:
    case EDQUOT:
        return AppError(61, QStringLiteral("Disk full"));
    case ENXIO:
    case ENODEV:
        return AppError(68, QStringLiteral("Device unavailable"));
    default:
        return AppError(57, QStringLiteral("Device I/O error (%1)").arg(QString::fromLocal8Bit(std::strerror(err))));
    }
}
