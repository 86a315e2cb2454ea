#include "pathbrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

QStringList orderDrives(const QStringList &mountRoots, const QString &home)
{
    QStringList drives{QStringLiteral("/")};
    if (!home.isEmpty() && !drives.contains(home))
        drives.append(home);
    for (const QString &root : mountRoots) {
        if (!root.isEmpty() && !drives.contains(root))
            drives.append(root);
    }
    return drives;
}

QStringList mountedDrives()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    }
    return orderDrives(roots, QDir::homePath());
}

bool driveAvailable(const QString &root)
{
    return QFileInfo(root).isDir() && QStorageInfo(root).isReady();
}

QList<FolderEntry> folderTree(const QString &path)
{
    QList<FolderEntry> tree;
    const QString current = QDir::cleanPath(path);
    const QStringList parts = current.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString walked = QStringLiteral("/");
    tree.append({walked, walked, 0, parts.isEmpty() ? FolderEntry::Current : FolderEntry::Parent});
    for (qsizetype i = 0; i < parts.size(); ++i) {
        walked = joinFolderAndFile(walked, parts.at(i));
        const bool last = i == parts.size() - 1;
        tree.append({parts.at(i), walked, int(i + 1), last ? FolderEntry::Current : FolderEntry::Parent});
    }
    const int subDepth = int(parts.size()) + 1;
    const QDir dir(current);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders)
        tree.append({name, joinFolderAndFile(current, name), subDepth, FolderEntry::Subfolder});
    return tree;
}

bool folderOpens(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QStringList folderFiles(const QString &path)
{
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

QString joinFolderAndFile(const QString &folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString storedPathText(const QString &path)
{
    if (path.contains(QLatin1Char(' ')))
        return QLatin1Char('"') + path + QLatin1Char('"');
    return path;
}
