#pragma once

#include "pathbrowser.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Desk;
class ErrorReport;
class Intake;

// The Get Path window's state and rules: the drive, the folder shown as a
// tree, the files of the last opened folder, which of the two save buttons
// may be used, and storing a path as a new item. The window only shows this
// and passes clicks in.
class GetPath : public QObject
{
    Q_OBJECT

public:
    GetPath(Intake &intake, Desk &desk, ErrorReport &errors);

    // Starts afresh on the drives mounted now, showing the home folder and its files.
    void start();
    // Starts afresh on `drives`, showing `folder` and its files.
    void start(const QString &folder, const QStringList &drives);

    const QStringList &drives() const { return m_drives; }
    int driveIndex() const { return m_driveIndex; }
    const QString &folder() const { return m_folder; }
    const QList<FolderEntry> &tree() const { return m_tree; }
    const QString &fileFolder() const { return m_fileFolder; }
    const QStringList &files() const { return m_files; }
    const QString &selectedFile() const { return m_selectedFile; }
    bool filesShown() const { return m_filesShown; }
    bool saveDirEnabled() const { return m_saveDirEnabled; }
    bool saveFileEnabled() const { return m_saveFileEnabled; }

    // The window became active: both save buttons wait for a new click.
    void activate();
    // A drive was chosen: the folder list moves to its root, the file list
    // hides, both save buttons are disabled. A drive that has gone closes
    // the window and says "Drive unavailable".
    void chooseDrive(int index);
    // A folder row was clicked: it opens at once and its files are shown;
    // "Save dir path" may be used, "Save file path" waits for a file. A
    // folder that refuses to be opened is ignored without a word.
    void clickFolder(int row);
    // A file row was clicked: "Save file path" may be used.
    void clickFile(int row);
    // "Save dir path": the folder shown becomes a new item.
    void saveDirPath();
    // "Save file path": the chosen file's full path becomes a new item.
    void saveFilePath();

    // Stores `path` as a new item of the current list, in double quotes when
    // it holds a space. The list's limits apply (1000 items).
    void storePath(const QString &path);

signals:
    // Something the window shows has changed.
    void changed();
    // The window must close (before any message that follows).
    void closeRequested();

private:
    void showFolder(const QString &folder);

    Intake &m_intake;
    Desk &m_desk;
    ErrorReport &m_errors;
    QStringList m_drives;
    int m_driveIndex = -1;
    QString m_folder;
    QList<FolderEntry> m_tree;
    QString m_fileFolder;
    QStringList m_files;
    QString m_selectedFile;
    bool m_filesShown = true;
    bool m_saveDirEnabled = false;
    bool m_saveFileEnabled = false;
};
