/*
 * Decides where the user's lists live and where the installation's own files are found. gather()
 * reads the disk and the environment once into a Facts value, and isPortable() and listsFolder()
 * choose from that value without looking at the disk again. dataFolder() serves both callers and
 * gather() itself, which uses it to recognise an installed layout.
 */
#include "folderrule.h"

#include "product.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

namespace FolderRule {

Facts Facts::gather(const QString &executableFolder)
{
    Facts f;
    f.executableFolder = QDir(executableFolder).absolutePath();
    // access() tests the real user's rights on the path in the file system's encoding. A folder
    // that does not exist counts as not writable.
    f.executableFolderWritable = ::access(QFile::encodeName(f.executableFolder).constData(), W_OK) == 0;
    f.executableFolderHoldsSettings =
        QFileInfo::exists(withSlash(f.executableFolder) + Product::productName() + QStringLiteral(".ini"));
    const QString help = QStringLiteral("Help.txt");
    // A help file beside the executable rules out an installed layout, even when ../share/gleanbox
    // has one too.
    f.installedLayout = !QFileInfo::exists(withSlash(f.executableFolder) + help)
                        && QFileInfo::exists(dataFolder(f.executableFolder, false) + help);
    f.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    f.home = QDir::homePath();
    return f;
}

bool isSystemFolder(const QString &folder)
{
    static const QStringList systemRoots{
        QStringLiteral("/usr"),  QStringLiteral("/bin"),   QStringLiteral("/sbin"),  QStringLiteral("/lib"),
        QStringLiteral("/lib32"), QStringLiteral("/lib64"), QStringLiteral("/libx32"), QStringLiteral("/opt"),
        QStringLiteral("/etc"),  QStringLiteral("/snap"),  QStringLiteral("/app"),   QStringLiteral("/nix"),
    };
    const QString clean = QDir::cleanPath(folder);
    for (const QString &root : systemRoots) {
        // The added slash keeps /optional from matching /opt, while the equality test catches /opt
        // itself.
        if (clean == root || clean.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool isPortable(const Facts &facts)
{
    // An existing settings file decides alone, even in a system folder or one that is not
    // writable.
    if (facts.executableFolderHoldsSettings)
        return true;
    return facts.executableFolderWritable && !facts.installedLayout && !isSystemFolder(facts.executableFolder);
}

QString listsFolder(const QString &explicitFolder, const Facts &facts)
{
    if (!explicitFolder.isEmpty())
        return withSlash(QDir::cleanPath(QDir(explicitFolder).absolutePath()));
    if (isPortable(facts))
        return withSlash(facts.executableFolder);
    // A relative XDG_DATA_HOME is invalid and ignored.
    const QString base = !facts.dataHome.isEmpty() && QDir::isAbsolutePath(facts.dataHome)
                             ? facts.dataHome
                             : facts.home + QStringLiteral("/.local/share");
    // With home /home/a and no usable XDG_DATA_HOME this gives /home/a/.local/share/gleanbox/.
    return withSlash(QDir::cleanPath(base + QStringLiteral("/gleanbox")));
}

QString dataFolder(const QString &executableFolder, bool helpFileBeside)
{
    if (helpFileBeside)
        return withSlash(executableFolder);
    // cleanPath() resolves the ".." in the text: /usr/bin becomes /usr/share/gleanbox/.
    return withSlash(QDir::cleanPath(executableFolder + QStringLiteral("/../share/gleanbox")));
}

} // namespace FolderRule
