#pragma once

#include "commandtable.h"

#include <QDialog>

class CommandRunner;
class ErrorReport;
class Feedback;
class ListSelection;
class ListStore;
class Printer;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// What the Print List window uses: the command table for the rows of its
// events and the runner that runs them, the current list, as the selection
// names it, the printer, and the status line for the count printed.
struct PrintListLogic
{
    CommandTable &commands;
    CommandRunner &runner;
    // The source names what failed in the list's file in its reports.
    ErrorReport &errors;
    ListStore &list;
    const ListSelection &lists;
    Feedback &feedback;
    Printer &printer;
};

// The Print List window: names the list and the printer, offers line
// numbers, page breaks and the font, and prints the current list. Its events
// run as commands; their rows go with the window.
class PrintListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PrintListDialog(const PrintListLogic &logic, QWidget *parent = nullptr);

    QLabel *label1() const { return m_label1; }
    QLabel *label2() const { return m_label2; }
    QCheckBox *check1() const { return m_check1; }
    QCheckBox *check2() const { return m_check2; }
    QComboBox *combo1() const { return m_combo1; }
    QPushButton *command1() const { return m_command1; }
    QPushButton *command2() const { return m_command2; }

protected:
    bool event(QEvent *event) override;

private:
    void Form_Activate();
    void Combo1_Click();
    void Command1_Click();

    void registerCommands();

    PrintListLogic m_logic;
    Printer &m_printer;
    CommandRows m_rows;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QCheckBox *m_check2 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};
