#pragma once

#include "commandtable.h"
#include "popupcommands.h"

#include <QDialog>

class ErrorReport;
class Feedback;
class ListSelection;
class ListStore;
class Printer;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The Print List window: names the list and the printer, offers line
// numbers, page breaks and the font, and prints the current list. Its events
// run as commands; their rows go with the window.
class PrintListDialog : public QDialog
{
    Q_OBJECT

public:
    // Prints the current list of `list`, as `lists` names it, on `printer`;
    // `errors` names what failed in the list's file, and the status line of
    // `feedback` tells how many items were printed.
    PrintListDialog(ListStore &list, const ListSelection &lists, ErrorReport &errors, Feedback &feedback,
                    Printer &printer, const PopupCommands &commands, QWidget *parent = nullptr);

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

    ListStore &m_list;
    const ListSelection &m_lists;
    ErrorReport &m_errors;
    Feedback &m_feedback;
    Printer &m_printer;
    CommandRunner &m_runner;
    CommandRows m_rows;
    QLabel *m_detailsLabel = nullptr;
    QLabel *m_commentsLabel = nullptr;
    QCheckBox *m_lineNumbersBox = nullptr;
    QCheckBox *m_pageBreaksBox = nullptr;
    QComboBox *m_fontBox = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
