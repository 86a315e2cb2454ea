#pragma once

#include "command.h"
#include "form5.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

class CommandRunner;
class CommandTable;
class Desk;
class ErrorReport;
class Feedback;
class Form4;
class Form7;
class Folders;
class FontBar;
class Form9;
class GetPath;
class OptionPicker;
class PendingOp;
class Intake;
class ListSelection;
class ListStore;
class MathForm1;
class MathSession;
class Printer;
class Settings;
class Shell;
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

// The logic the main window shows and drives.
struct Form1Logic
{
    ErrorReport &errors;
    Desk &desk;
    Feedback &feedback;
    ListStore &list;
    ListSelection &lists;
    WindowState &window;
    Settings &settings;
    Startup &startup;
    TicToc &tictoc;
    Intake &intake;
    // What waits for the option picker or for gather's second click, and the picker.
    PendingOp &pending;
    OptionPicker &picker;
    // What the Math Evaluator window and its variable window show; it
    // outlives this window and so the math windows, which observe it.
    MathSession &math;
    // The window adds the rows of the commands that show one of its pop-ups.
    CommandTable &commands;
    CommandRunner &runner;
    // The Get Path window's state and rules.
    GetPath &getPath;
    // What the pop-ups use besides: the About window shows the program folder
    // and opens its link through the shell; Print List prints on the printer.
    const Folders &folders;
    Shell &shell;
    Printer &printer;
};

// The main window: the list on the left, the column of commands on the right.
// Its handlers translate the toolkit's events into commands and calls on the
// logic, and it shows the logic's state.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(const Form1Logic &logic, QWidget *parent = nullptr);
    ~Form1() override;

    // Applies the layout that the shrink mode selects; the mode stays as it is.
    void toggleShrink();

    // Every command of a button or key goes through here to the command runner.
    void runCommand(const CommandCall &call);

    // The window's outer place and size in twips, screen coordinates.
    QRect placeTwips() const;
    void placeWindowTwips(const QRect &twips);

    // The list's font size in points, as the font bar shows it.
    int fontSize() const;
    void setFontSize(int points);

    ListBox *list1() const { return m_list1; }
    // The Math Evaluator window, once Alt+M has opened it.
    MathForm1 *mathWindow() const;
    // A placed control by its name ("Command3", "Frame2", "notebox"...).
    QWidget *control(const QString &name) const { return m_controls.value(name); }

signals:
    // A command is about to run.
    void commandStarted(const CommandCall &call);

protected:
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
    void buildColumn();
    QGroupBox *makeFrame(const QString &name, const QString &caption);
    void observeLogic();
    void registerWindowCommands();
    void applyPlaces();
    void applyListFont();
    void reportPlace();
    QSize outerPixels() const;

    void List1_Click();
    void List1_KeyDown(QKeyEvent *event);
    void List1_KeyUp(QKeyEvent *event);
    void Check1_Click();
    void Check2_Click();
    void FontBar_Change(int value);
    void Form_Resize();
    void showSavedSettings();
    void showPicker();
    void showSelectorPosition();
    void showGetPath();
    void evaluateSelectedItem();
    void showPrintList();
    HelpAboutLogic helpAboutLogic() const;

    Form1Logic m_logic;
    ListModel *m_model = nullptr;
    ListBox *m_list1 = nullptr;
    FontBar *m_fontBar = nullptr;
    QCheckBox *m_check1 = nullptr;
    QCheckBox *m_check2 = nullptr;
    SelectorBox *m_combo1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_notebox = nullptr;
    QHash<QString, QWidget *> m_controls;
    QList<QPushButton *> m_buttons;
    QPointer<Form7> m_form7;
    QPointer<Form9> m_form9;
    QPointer<Form4> m_form4;
    QPointer<MathForm1> m_mathForm1;
    QTimer *m_ticToc = nullptr;
    // Tells a close at the session's end from any other.
    SessionWatch *m_sessionWatch = nullptr;
    int m_layoutWidth = 6630;
    // A place asked for before the window manager's frame was known.
    QRect m_requestedPlace;
    QRect m_placedTwips;
    QSize m_placedMargins;
};
