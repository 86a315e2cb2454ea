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

    QLabel *detailsLabel() const { return m_detailsLabel; }
    QLabel *commentsLabel() const { return m_commentsLabel; }
    QCheckBox *lineNumbersBox() const { return m_lineNumbersBox; }
    QCheckBox *pageBreaksBox() const { return m_pageBreaksBox; }
    QComboBox *fontBox() const { return m_fontBox; }
    QPushButton *printButton() const { return m_printButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    bool event(QEvent *event) override;

private:
    void activated();
    void fontChosen();
    void printClicked();

    void registerCommands();

    PrintListLogic m_logic;
    Printer &m_printer;
    CommandRows m_rows;
    QLabel *m_detailsLabel = nullptr;
    QLabel *m_commentsLabel = nullptr;
    QCheckBox *m_lineNumbersBox = nullptr;
    QCheckBox *m_pageBreaksBox = nullptr;
    QComboBox *m_fontBox = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
