#pragma once

#include "commandtable.h"
#include "popupcommands.h"

#include <QDialog>

class GetPath;
class QComboBox;
class QListWidget;
class QPushButton;

// The Get Path window: drives, the folder tree and the files of the folder
// opened last, and two buttons that store the folder's or the file's path as
// a new item. Modeless; it stays open after a save and closes as soon as
// another window becomes active. Closing only hides it: the main window shows
// it again on the next click of its button, when GetPath starts afresh (so a
// click on the main window that first closes it and then reopens it finds it
// whole). Everything it shows comes from GetPath.
class GetPathDialog : public QDialog
{
    Q_OBJECT

public:
    GetPathDialog(GetPath &getPath, const PopupCommands &commands, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void registerCommands();
    void run(Command command, int number = 0);
    void refresh();

    GetPath &m_getPath;
    CommandRunner &m_runner;
    QComboBox *m_drives = nullptr;
    QListWidget *m_folders = nullptr;
    QListWidget *m_files = nullptr;
    QPushButton *m_saveDirButton = nullptr;
    QPushButton *m_saveFileButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    // Held while this is the Get Path window; gone before its controls.
    CommandRows m_rows;
};
