#include "getpath.h"

#include "desk.h"
#include "guarded.h"
#include "intake.h"
#include "product.h"

#include <QDir>

namespace {
// The drive whose root is the longest start of `folder`.
int driveOf(const QStringList &drives, const QString &folder)
{
    int best = 0;
    qsizetype bestLength = 0;
    for (int i = 0; i < drives.size(); ++i) {
        const QString &root = drives.at(i);
        const bool inside = folder == root || root == QLatin1String("/")
                            || folder.startsWith(root + QLatin1Char('/'));
        if (inside && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}
} // namespace

GetPath::GetPath(Intake &intake, Desk &desk, ErrorReport &errors) : m_intake(intake), m_desk(desk), m_errors(errors) {}

void GetPath::start()
{
    start(QDir::homePath(), mountedDrives());
}

void GetPath::start(const QString &folder, const QStringList &drives)
{
    m_drives = drives;
    const QString shown = QDir::cleanPath(folder);
    m_driveIndex = driveOf(m_drives, shown);
    showFolder(shown);
    m_fileFolder = shown;
    m_files = folderFiles(shown);
    m_selectedFile.clear();
    m_filesShown = true;
    m_saveDirEnabled = false;
    m_saveFileEnabled = false;
    emit changed();
}

void GetPath::activate()
{
    m_saveDirEnabled = false;
    m_saveFileEnabled = false;
    emit changed();
}

void GetPath::chooseDrive(int index)
{
    m_errors.setErrorContext(QStringLiteral("Form7 Drive"));
    if (index < 0 || index >= m_drives.size())
        return;
    guarded(m_errors, false, [&] {
        const QString root = m_drives.at(index);
        if (!driveAvailable(root)) {
            emit closeRequested();
            m_desk.messageBox(QStringLiteral("Drive unavailable"), MessageButtons::Ok, Product::programTitle(),
                              false);
            return;
        }
        m_driveIndex = index;
        showFolder(root);
        m_filesShown = false;
        m_saveDirEnabled = false;
        m_saveFileEnabled = false;
        emit changed();
    });
}

void GetPath::clickFolder(int row)
{
    m_errors.setErrorContext(QStringLiteral("Form7 Dir"));
    if (row < 0 || row >= m_tree.size())
        return;
    guarded(m_errors, false, [&] {
        const QString path = m_tree.at(row).path;
        // A folder that refuses to be listed is passed over without a word.
        if (!folderOpens(path))
            return;
        showFolder(path);
        m_fileFolder = path;
        m_files = folderFiles(path);
        m_selectedFile.clear();
        m_filesShown = true;
        m_saveDirEnabled = true;
        m_saveFileEnabled = false;
        emit changed();
    });
}

void GetPath::clickFile(int row)
{
    if (row < 0 || row >= m_files.size())
        return;
    m_selectedFile = m_files.at(row);
    m_saveFileEnabled = true;
    emit changed();
}

void GetPath::saveDirPath()
{
    storePath(m_folder);
}

void GetPath::saveFilePath()
{
    if (!m_selectedFile.isEmpty())
        storePath(joinFolderAndFile(m_fileFolder, m_selectedFile));
}

void GetPath::storePath(const QString &path)
{
    m_intake.newItem(storedPathText(path));
}

void GetPath::showFolder(const QString &folder)
{
    m_folder = folder;
    m_tree = folderTree(folder);
}
