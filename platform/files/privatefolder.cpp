#include "privatefolder.h"

#include "filedescriptor.h"

#include <QDir>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFolder {

QString cacheFolder()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative value is invalid and ignored, as other programs do.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(base + QStringLiteral("/gleanbox"));
}

bool make(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Each missing folder on the way is created private, so no moment exists
    // where another user could enter it.
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        if (::mkdir(nativePath(current).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    const QByteArray native = nativePath(clean);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

} // namespace PrivateFolder
