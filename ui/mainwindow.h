#pragma once

#include "command.h"
#include "commandtable.h"
#include "controltable.h"
#include "keyrepeatfilter.h"
#include "windowlayout.h"

#include <QHash>
#include <QRect>
#include <QWidget>

class Announcer;
class CommandMenu;
class CommandRunner;
class Feedback;
class FontBar;
class ListSelection;
class ListStore;
class Startup;
class TicToc;
class WindowState;
class ListBox;
class ListModel;
class SelectorBox;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class SessionWatch;
class SpokenNote;

// What the main window shows and what it sends. Its pop-ups have an owner of
// their own (PopupWindows).
struct MainWindowLogic
{
    // Every event of the window goes to the runner as a command; the window
    // adds the rows of the commands that only change the window itself.
    CommandRunner &runner;
    CommandTable &commands;
    // The title, the labels and the status line.
    Feedback &feedback;
    // The list's rows, its selection and its order.
    ListStore &list;
    // The list selector's names and position.
    ListSelection &lists;
    // The layout mode, the font size and the window's place.
    WindowState &window;
    // The timer's tick, which is no command: it keeps its own guard.
    TicToc &tictoc;
    // The window's close ends the program through its closing steps.
    Startup &startup;
    // What is said to a screen reader beside what the window shows.
    Announcer &announcer;
};

// The main window: the list on the left, the column of commands on the right.
// Its handlers translate the toolkit's events into commands for the runner,
// and it shows the logic's state.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(const MainWindowLogic &logic, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Applies the layout that the shrink mode selects; the mode stays as it is.
    void toggleShrink();

    // The one way from the window to the command runner: every event of the
    // window (buttons, keys, the boxes and the font bar, drops, mouse presses,
    // its layout and its resizing) runs its command through here, after
    // commandStarted. A call of Command::None does nothing.
    void runCommand(const CommandCall &call);

    // The window's outer place and size in twips, screen coordinates.
    QRect placeTwips() const;
    void placeWindowTwips(const QRect &twips);

    // The list's font size in points, as the font bar shows it.
    int fontSize() const;
    void setFontSize(int points);

    ListBox *list() const { return m_list; }
    // What the window said last to a screen reader.
    QString lastSpoken() const;
    // The menu of every command; null until first opened.
    CommandMenu *commandMenu() const { return m_commandMenu; }
    // A placed control by its name ("Command3", "Frame2", "notebox"...).
    QWidget *control(const QString &name) const { return m_controls.value(name); }

signals:
    // A command is about to run, as the runner gets it: every call of
    // runCommand, the window's own layout and resize commands included. A
    // move key that leaves the selection where it stood runs nothing and
    // raises none.
    void commandStarted(const CommandCall &call);

protected:
    // Esc on any control of the window cancels what waits, as on the list.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildControls();
    void nameControls();
    void orderTabStops();
    QWidget *makeControl(const ControlTable::ControlRow &row, QWidget *parent);
    QWidget *makeList();
    QWidget *makeSelector(Command command, QWidget *parent);
    QWidget *makeLabel(const ControlTable::ControlRow &row, QWidget *parent);
    QGroupBox *makeFrame(const QString &caption, QWidget *parent);
    void observeLogic();
    void registerWindowCommands();
    void applyLayout();
    void applyPlaces();
    void applyListFont();
    void reportPlace();
    QSize outerPixels() const;

    void listKeyPressed(QKeyEvent *event);
    void listKeyReleased(QKeyEvent *event);
    // Acts on the strokes the repeat filter lets through; `event` is the
    // live event of the press among them, if any.
    void actOnKeys(const QList<KeyStroke> &strokes, QKeyEvent *event);
    void keyWentDown(bool autoRepeat, QKeyEvent *event);
    // Lets the list move its selection by the key of `call`; returns the call
    // for the row reached, or Command::None where the key acts on none.
    CommandCall moveByKey(const CommandCall &call, QKeyEvent *event);
    void keyCameUp(const KeyStroke &stroke);
    void waitForRepeat();
    void resizeLayout();
    void showSelectorPosition();
    void showCommandMenu();

    MainWindowLogic m_logic;
    // The rows of the window's own commands, gone with the window.
    CommandRows m_rows;
    ListModel *m_model = nullptr;
    ListBox *m_list = nullptr;
    FontBar *m_fontBar = nullptr;
    QCheckBox *m_monoBox = nullptr;
    QCheckBox *m_invertBox = nullptr;
    SelectorBox *m_selector = nullptr;
    QLabel *m_itemNumberLabel = nullptr;
    QLabel *m_clipLengthLabel = nullptr;
    QLabel *m_notebox = nullptr;
    QHash<QString, QWidget *> m_controls;
    QList<QPushButton *> m_buttons;
    QTimer *m_ticToc = nullptr;
    CommandMenu *m_commandMenu = nullptr;
    SpokenNote *m_spokenNote = nullptr;
    // A release of a key that acts on coming up waits here a moment for the
    // press that would make it part of the key's repeating.
    KeyRepeatFilter m_keyRepeats;
    QTimer *m_repeatWait = nullptr;
    // Tells a close at the session's end from any other.
    SessionWatch *m_sessionWatch = nullptr;
    int m_layoutWidth = WindowLayout::designSize.width();
    // A place asked for before the window manager's frame was known.
    QRect m_requestedPlace;
    QRect m_placedTwips;
    QSize m_placedMargins;
};
