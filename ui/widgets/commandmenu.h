#pragma once

#include "command.h"

#include <QMenu>

#include <functional>

// The main window's menu of every command, each entry with its keys, in
// the groups of the window's controls. An entry of a control clicks that
// control, so it does exactly what a click on it does; an entry of a key
// sends the key's commands.
class CommandMenu : public QMenu
{
    Q_OBJECT

public:
    // `control` finds a control of the window by its name.
    CommandMenu(std::function<QWidget *(const QString &)> control, QWidget *parent = nullptr);

    // The text of an entry: its words, a tab, its keys ("Paste\tF1, V").
    static QString entryText(const QString &text, Command keysOf);

    // Opens the menu at `globalPos` with its first entry active, the boxes'
    // entries showing their ticks.
    void open(const QPoint &globalPos);

signals:
    // An entry of a key was chosen.
    void keyWorkChosen(const CommandCall &pressFirst, const CommandCall &call);

private:
    void build();

    std::function<QWidget *(const QString &)> m_control;
};
