#include "endpointfolder.h"

#include "filedescriptor.h"
#include "privatefolder.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace EndpointFolder {

QString refusal(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("not an absolute path");
    const QByteArray native = nativePath(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a link");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("not a folder");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("owned by another user");
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), st.st_mode & 07700) != 0)
        return QStringLiteral("open to other users");
    return QString();
}

Choice choose()
{
    Choice choice;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QString why = refusal(runtime);
        if (why.isEmpty()) {
            choice.folder = QDir::cleanPath(runtime);
            return choice;
        }
        choice.notice = QStringLiteral("the runtime folder %1 (XDG_RUNTIME_DIR) is %2").arg(runtime, why);
    }
    const QString cache = PrivateFolder::cacheFolder();
    if (PrivateFolder::make(cache) && refusal(cache).isEmpty())
        choice.folder = cache;
    if (!choice.notice.isEmpty())
        choice.notice += choice.folder.isEmpty() ? QStringLiteral(", and no private folder is left for the endpoint")
                                                 : QStringLiteral("; the endpoint goes to %1").arg(choice.folder);
    else if (choice.folder.isEmpty())
        choice.notice = QStringLiteral("no private folder can hold the endpoint (%1 will not do)").arg(cache);
    return choice;
}

} // namespace EndpointFolder
