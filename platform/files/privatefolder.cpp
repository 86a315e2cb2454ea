#include "privatefolder.h"

#include "filedescriptor.h"

#include <QDir>
#include <QStringList>

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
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
    // Looked at and changed through one descriptor of the folder itself, so
    // nothing put under its name meanwhile is made private instead.
    const FileDescriptor folder = FileDescriptor::open(clean, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    struct stat st {};
    if (!folder.isOpen() || ::fstat(folder.get(), &st) != 0 || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 07777) != 0700 && ::fchmod(folder.get(), 0700) != 0)
        return false;
    return true;
}

QString makeFallback()
{
    QByteArray pattern = nativePath(QDir::tempPath() + QStringLiteral("/gleanbox-%1-XXXXXX").arg(::geteuid()));
    if (::mkdtemp(pattern.data()) == nullptr)
        return QString();
    return QFile::decodeName(pattern);
}

} // namespace PrivateFolder
