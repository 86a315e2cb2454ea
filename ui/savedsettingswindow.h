#pragma once

#include "commandtable.h"
#include "popupcommands.h"

#include <QWidget>

class Settings;
class QListWidget;
class QPushButton;

// The Saved Settings window: the lines of the settings file, read afresh
// each time the window is activated.
class SavedSettingsWindow : public QWidget
{
    Q_OBJECT

public:
    SavedSettingsWindow(Settings &settings, const PopupCommands &commands, QWidget *parent = nullptr);

    // Shows the window in the middle of the screen and activates it.
    void showCentred();
    QListWidget *lines() const { return m_list; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void activated();

    Settings &m_settings;
    CommandRunner &m_runner;
    QListWidget *m_list = nullptr;
    QPushButton *m_close = nullptr;
    // Held while this is the Saved Settings window; gone before its controls.
    CommandRows m_rows;
};
