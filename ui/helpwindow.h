#pragma once

#include "commandtable.h"
#include "popupcommands.h"

#include <QWidget>

class ErrorReport;
class Folders;
class ListStore;
class QListWidget;
class QPushButton;
class Shell;

// What the Help Topics and About windows use; each opens the other.
struct HelpAboutLogic
{
    ErrorReport &errors;
    // Names the help file beside the program.
    const ListStore &list;
    // The program folder, which About shows.
    const Folders &folders;
    // Opens About's web link.
    Shell &shell;
    // The windows' events run as commands.
    PopupCommands commands;
};

// The Help Topics window: the help file beside the program, one row a line,
// read afresh each time the window becomes active.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // `owner` is the window it is centred on.
    HelpWindow(const HelpAboutLogic &logic, QWidget *owner);

    // Brings up the Help Topics window of `owner`: the one shown, or a new one.
    static HelpWindow *showFor(const HelpAboutLogic &logic, QWidget *owner);

    QListWidget *topics() const { return m_topics; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void registerCommands();
    void activated();
    void aboutClicked();

    HelpAboutLogic m_logic;
    QWidget *m_owner;
    QListWidget *m_topics = nullptr;
    // Held while this is the Help Topics window; gone before its controls.
    CommandRows m_rows;
};
