#pragma once

#include "commandtable.h"
#include "popupcommands.h"

#include <QObject>
#include <QPointer>

class CommandRunner;
class ErrorReport;
class FindAllSession;
class FindAllWindow;
class Feedback;
class Folders;
class OptionPickerPopup;
class GetPathDialog;
class PrintListDialog;
class SavedSettingsWindow;
class GetPath;
class ListSelection;
class ListStore;
class MathEvaluatorWindow;
class MathSession;
class OptionPicker;
class Printer;
class Settings;
class Shell;
class QWidget;
struct HelpAboutLogic;

// What the main window's pop-ups use, and nothing else.
struct PopupLogic
{
    CommandTable &commands;
    CommandRunner &runner;
    ErrorReport &errors;
    // Print List prints the current list, as the selection names it, on the
    // printer and says on the status line how many items it printed.
    ListStore &list;
    const ListSelection &lists;
    Feedback &feedback;
    Printer &printer;
    // Saved Settings shows the settings file.
    Settings &settings;
    // The Get Path window's state and rules.
    GetPath &getPath;
    // What the Math Evaluator window and its variable window show; it
    // outlives the pop-ups, which observe it.
    MathSession &math;
    // The option picker's logic: it opens, hides and closes the picker.
    OptionPicker &picker;
    // About shows the program folder and opens its link through the shell.
    const Folders &folders;
    Shell &shell;
    // The find window's search over every list.
    FindAllSession &findAll;
};

// Owns the pop-up windows of the main window (Saved Settings, Get Path, the
// Math Evaluator, Print List, Help Topics and About, the option picker, the
// find window over every list) and
// the command rows that show them. The windows stand on `owner` and go with
// this object; so do its rows, so no row outlives the window it shows.
class PopupWindows : public QObject
{
    Q_OBJECT

public:
    PopupWindows(const PopupLogic &logic, QWidget &owner);
    ~PopupWindows() override;

    // The Math Evaluator window, once Alt+M has opened it.
    MathEvaluatorWindow *mathWindow() const;
    // The option picker while it is open.
    OptionPickerPopup *picker() const;
    // The find window, once Ctrl+F has opened it.
    FindAllWindow *findAllWindow() const;

private:
    void registerCommands();
    void showSavedSettings();
    void showGetPath();
    void evaluateSelectedItem();
    void showPrintList();
    void showFindAll();
    void showPicker();
    void hidePicker();
    void closePicker();
    HelpAboutLogic helpAboutLogic() const;
    PopupCommands popupCommands() const;

    PopupLogic m_logic;
    QWidget &m_owner;
    CommandRows m_rows;
    QPointer<GetPathDialog> m_getPathDialog;
    QPointer<PrintListDialog> m_printListDialog;
    QPointer<SavedSettingsWindow> m_savedSettings;
    QPointer<OptionPickerPopup> m_optionPicker;
    QPointer<MathEvaluatorWindow> m_mathEvaluator;
    QPointer<FindAllWindow> m_findAll;
};
