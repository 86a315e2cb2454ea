#pragma once

#include <QString>

// Where the program keeps its lists and settings, and where its own files (the
// help file) come from. The folders end in "/".
namespace FolderRule {

// What the choice depends on, gathered from the running system (gather()) or
// set by a test.
struct Facts
{
    // The folder of the executable, absolute.
    QString executableFolder;
    // Whether the user may create files there.
    bool executableFolderWritable = false;
    // Whether it already holds the settings file.
    bool executableFolderHoldsSettings = false;
    // Whether the executable is installed with its files in ../share/gleanbox
    // (and none beside it), as a package or an installation under a prefix
    // puts it.
    bool installedLayout = false;
    // $XDG_DATA_HOME (empty or relative: unset) and the home folder.
    QString dataHome;
    QString home;

    static Facts gather(const QString &executableFolder);
};

// Whether `folder` belongs to the operating system's installed software,
// where a program's files are never the user's data.
bool isSystemFolder(const QString &folder);

// Whether the executable runs as a portable install, keeping its lists
// beside it: that folder is writable, not a system folder and not an
// installed layout, or it already holds the settings file.
bool isPortable(const Facts &facts);

// The lists folder: `explicitFolder` (from --folder or GLEANBOX_FOLDER) when
// not empty, made absolute; else the executable's folder for a portable
// install; else $XDG_DATA_HOME/gleanbox (~/.local/share/gleanbox).
QString listsFolder(const QString &explicitFolder, const Facts &facts);

// The folder of the installation's own files: beside the executable when
// the help file is there, else ../share/gleanbox from it.
QString dataFolder(const QString &executableFolder, bool helpFileBeside);

} // namespace FolderRule
