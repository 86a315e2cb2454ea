#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the Get Path window shows and stores, without the window: the drives,
// the folder tree, the files of a folder and the path text that becomes an item.

// The drives to offer: "/" first, then `home`, then the other roots of
// `mountRoots` in their order, each once.
QStringList orderDrives(const QStringList &mountRoots, const QString &home);
// The mounted file systems that are ready, ordered by orderDrives with the
// user's home folder.
QStringList mountedDrives();
// Whether the drive at `root` is still there to be browsed.
bool driveAvailable(const QString &root);

// One row of the folder tree: the parents of the current folder from the root
// down, the current folder, then its subfolders one level deeper.
struct FolderEntry
{
    enum Kind { Parent, Current, Subfolder };

    QString name;
    QString path;
    int depth = 0;
    Kind kind = Subfolder;

    friend bool operator==(const FolderEntry &, const FolderEntry &) = default;
};

// The tree shown for the folder `path` (absolute); subfolders hidden ones
// included, sorted by name ignoring case.
QList<FolderEntry> folderTree(const QString &path);
// Whether the folder at `path` may be opened (listed and entered).
bool folderOpens(const QString &path);
// Every file of the folder at `path`, hidden and special files included,
// sorted by name ignoring case.
QStringList folderFiles(const QString &path);

// The full path of the file `name` in the folder `folder`, with one "/"
// between them even when the folder (the root) already ends in one.
QString joinFolderAndFile(const QString &folder, const QString &name);
// The text stored for a path: in double quotes when it holds a space, so that
// open/run takes it as one word.
QString storedPathText(const QString &path);
