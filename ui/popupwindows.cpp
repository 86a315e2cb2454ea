#include "popupwindows.h"

#include "commandrunner.h"
#include "controls.h"
#include "aboutwindow.h"
#include "optionpickerpopup.h"
#include "helpwindow.h"
#include "findallwindow.h"
#include "getpathdialog.h"
#include "printlistdialog.h"
#include "savedsettingswindow.h"
#include "getpath.h"
#include "liststore.h"
#include "mathevaluatorwindow.h"
#include "mathsession.h"
#include "optionpicker.h"

#include <QListWidget>

PopupWindows::PopupWindows(const PopupLogic &logic, QWidget &owner)
    : m_logic(logic), m_owner(owner), m_rows(logic.commands)
{
    registerCommands();
    OptionPicker &picker = m_logic.picker;
    connect(&picker, &OptionPicker::opened, this, &PopupWindows::showPicker);
    connect(&picker, &OptionPicker::hidden, this, &PopupWindows::hidePicker);
    connect(&picker, &OptionPicker::closed, this, &PopupWindows::closePicker);
}

// The windows this object made go here (one the owner has already taken
// with it is gone already), and their rows right after, with m_rows; nothing
// runs in between.
PopupWindows::~PopupWindows()
{
    // A picker that goes with the windows tells the picker's logic nothing.
    disconnect(&m_logic.picker, nullptr, this, nullptr);
    if (m_optionPicker)
        disconnect(m_optionPicker, nullptr, this, nullptr);
    delete m_optionPicker;
    delete m_getPathDialog;
    delete m_printListDialog;
    delete m_savedSettings;
    delete m_mathEvaluator;
    delete m_findAll;
}

MathEvaluatorWindow *PopupWindows::mathWindow() const
{
    return m_mathEvaluator;
}

OptionPickerPopup *PopupWindows::picker() const
{
    return m_optionPicker;
}

FindAllWindow *PopupWindows::findAllWindow() const
{
    return m_findAll;
}

void PopupWindows::registerCommands()
{
    // The commands whose work is to show a pop-up window.
    m_rows.add(Command::ShowSavedSettings, {.handler = [this](const CommandCall &) { showSavedSettings(); }});
    m_rows.add(
        Command::GetPath,
        {.errorContext = QStringLiteral("Command12_Click"), .handler = [this](const CommandCall &) { showGetPath(); }});
    m_rows.add(Command::Evaluate,
               {.errorContext = QStringLiteral("evaluateSelectedItem"),
                .handler = [this](const CommandCall &) { evaluateSelectedItem(); }});
    m_rows.add(Command::PrintList, {.handler = [this](const CommandCall &) { showPrintList(); }});
    m_rows.add(Command::ShowHelp,
               {.handler = [this](const CommandCall &) { HelpWindow::showFor(helpAboutLogic(), &m_owner); }});
    m_rows.add(Command::FindAll,
               {.errorContext = QStringLiteral("findAll"), .handler = [this](const CommandCall &) { showFindAll(); }});
    m_rows.add(Command::ShowAbout,
               {.handler = [this](const CommandCall &) { AboutWindow::showFor(helpAboutLogic(), &m_owner); }});
}

HelpAboutLogic PopupWindows::helpAboutLogic() const
{
    return HelpAboutLogic{m_logic.errors, m_logic.list, m_logic.folders, m_logic.shell, popupCommands()};
}

PopupCommands PopupWindows::popupCommands() const
{
    return PopupCommands{m_logic.commands, m_logic.runner};
}

void PopupWindows::showSavedSettings()
{
    if (!m_savedSettings)
        m_savedSettings = new SavedSettingsWindow(m_logic.settings, popupCommands(), &m_owner);
    m_savedSettings->showCentred();
}

void PopupWindows::showGetPath()
{
    // A fresh start on every click: the drives mounted now, the home folder.
    m_logic.getPath.start();
    if (!m_getPathDialog)
        m_getPathDialog = new GetPathDialog(m_logic.getPath, popupCommands(), &m_owner);
    m_getPathDialog->show();
    m_getPathDialog->raise();
    m_getPathDialog->activateWindow();
}

// Alt+M: the Math Evaluator on the selected row's text, not yet evaluated.
void PopupWindows::evaluateSelectedItem()
{
    if (!m_mathEvaluator)
        m_mathEvaluator = new MathEvaluatorWindow(m_logic.math, popupCommands(), &m_owner);
    const ListStore &list = m_logic.list;
    const int row = list.selectedRow();
    m_logic.math.evaluateSelectedItem(row >= 0 ? list.item(list.indexOfRow(row)) : QString());
}

// Ctrl+F: one find window for the program's life, so it keeps its text and place.
void PopupWindows::showFindAll()
{
    if (!m_findAll)
        m_findAll = new FindAllWindow(m_logic.findAll, popupCommands(), &m_owner);
    m_findAll->open();
}

void PopupWindows::showPrintList()
{
    // Modal without a nested event loop: the window closes itself and is gone,
    // and the list has the focus again as before. One at a time: one closed
    // but not yet deleted goes now, with its rows.
    delete m_printListDialog;
    m_printListDialog = new PrintListDialog(m_logic.list, m_logic.lists, m_logic.errors, m_logic.feedback,
                                            m_logic.printer, popupCommands(), &m_owner);
    m_printListDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_printListDialog->setWindowModality(Qt::ApplicationModal);
    Controls::centreOn(m_printListDialog, nullptr);
    m_printListDialog->show();
}

void PopupWindows::showPicker()
{
    // One picker at a time: the one still open goes without a word.
    if (m_optionPicker) {
        disconnect(m_optionPicker, nullptr, this, nullptr);
        m_optionPicker->hide();
        m_optionPicker->deleteLater();
    }
    const OptionPicker &picker = m_logic.picker;
    m_optionPicker = new OptionPickerPopup(&m_owner);
    m_optionPicker->fill(picker.rows(), picker.selectedRow(), picker.toolTip(), picker.geometryTwips());
    connect(m_optionPicker, &OptionPickerPopup::accepted, this, [this](int row) { m_logic.runner.run({Command::AcceptOption, row}); });
    connect(m_optionPicker, &OptionPickerPopup::dismissed, this, [this] { m_logic.runner.run({Command::DismissOptions}); });
    m_optionPicker->show();
    m_optionPicker->raise();
    m_optionPicker->activateWindow();
    m_optionPicker->optionList()->setFocus();
}

void PopupWindows::hidePicker()
{
    if (m_optionPicker)
        m_optionPicker->hide();
}

void PopupWindows::closePicker()
{
    if (m_optionPicker)
        m_optionPicker->close();
}
