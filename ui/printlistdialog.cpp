/*
 * Lets the user print the current list with chosen options and font. Activation, a font choice and
 * the Print button run as commands through m_runner, and the rows added by registerCommands lead
 * them back to activated, fontChosen and printClicked; Cancel goes straight to QDialog::reject.
 * The handlers keep no copy of the list: activated and printClicked build a PrintSource anew from
 * the shared store, selection and error report. The printer is shared too, so a font set here
 * stays on it for the printing.
 */
#include "printlistdialog.h"

#include "accessiblenames.h"

#include "commandrunner.h"
#include "controls.h"
#include "feedback.h"
#include "printer.h"
#include "printlist.h"
#include "windowlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using WindowLayout::toPixels;

namespace {

// The width of the two labels and of the frame below them.
constexpr int columnWidth = 4920;
constexpr QSize labelSize{columnWidth, 480};
constexpr QSize checkSize{1800, 330};
constexpr QSize buttonSize{1320, Controls::buttonHeight};

QCheckBox *makeCheck(const QString &name, const QString &caption, const QRect &twips, QWidget *parent)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    check->setLayoutDirection(Qt::RightToLeft); // the box to the right of the caption
    check->setGeometry(toPixels(twips));
    return check;
}

} // namespace

PrintListDialog::PrintListDialog(ListStore &list, const ListSelection &lists, ErrorReport &errors, Feedback &feedback,
                                 Printer &printer, const PopupCommands &commands, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_list(list), m_lists(lists), m_errors(errors), m_feedback(feedback), m_printer(printer),
      m_runner(commands.runner), m_rows(commands.table)
{
    // The rows go in before any control is connected, so a command sent by a control finds its
    // handler.
    registerCommands();
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("  Print List"));
    setAccessibleName(AccessibleNames::unpadded(windowTitle()));
    setWindowIcon(Controls::programIcon());
    setFixedSize(toPixels(5400), toPixels(3480));
    setFont(Controls::font(Controls::sansFamily, 8.25));
    QPalette p = palette();
    p.setColor(QPalette::Window, Controls::lightGrey);
    setPalette(p);
    setAutoFillBackground(true);

    // "details" and "comments" are placeholder texts that activated() replaces.
    m_detailsLabel = Controls::makeLabel(QStringLiteral("Label1"), QStringLiteral("details"),
                                   Qt::AlignLeft | Qt::AlignTop, Controls::font(Controls::sansFamily, 8.25, true),
                                   this);
    m_detailsLabel->setWordWrap(true);
    m_detailsLabel->setGeometry(toPixels(QRect(QPoint(240, 240), labelSize)));
    m_commentsLabel = Controls::makeLabel(QStringLiteral("Label2"), QStringLiteral("comments"),
                                   Qt::AlignLeft | Qt::AlignTop, font(), this);
    m_commentsLabel->setWordWrap(true);
    m_commentsLabel->setGeometry(toPixels(QRect(QPoint(240, 780), labelSize)));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // The frame fills the width between equal margins: 240 + 4920 + 240 makes the window's 5400
    // twips.
    frame->setGeometry(toPixels(QRect(240, 1320, columnWidth, 1140)));
    // Positions inside the frame count from the frame's corner, not the window's. The check boxes
    // end at 120 + 1800 = 1920, left of the font box at 2520.
    m_lineNumbersBox =
        makeCheck(QStringLiteral("Check1"), QStringLiteral("Line numbers"), QRect(QPoint(120, 240), checkSize), frame);
    m_pageBreaksBox =
        makeCheck(QStringLiteral("Check2"), QStringLiteral("Page breaks"), QRect(QPoint(120, 660), checkSize), frame);

    m_fontBox = new QComboBox(frame);
    m_fontBox->setObjectName(QStringLiteral("Combo1"));
    m_fontBox->addItems(PrintList::fontChoices);
    m_fontBox->setGeometry(toPixels(QRect(2520, 420, 2160, 330)));
    // Connected only after addItems, because filling an empty combo box selects its first entry
    // and would already run the font command.
    connect(m_fontBox, &QComboBox::currentIndexChanged, this,
            [this] { m_runner.run({Command::PrintFontChange}); });

    m_printButton = new QPushButton(QStringLiteral("Print"), this);
    m_printButton->setObjectName(QStringLiteral("Command1"));
    // Enter presses Print unless another auto-default button, such as Cancel, has the focus.
    m_printButton->setDefault(true);
    // The two buttons stand symmetrically: Print spans 1200 to 2520, Cancel 2880 to 4200, which
    // leaves 1200 twips on the right as on the left.
    m_printButton->setGeometry(toPixels(QRect(QPoint(1200, 2700), buttonSize)));
    connect(m_printButton, &QPushButton::clicked, this, [this] { m_runner.run({Command::PrintListPrint}); });

    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("Command2"));
    m_cancelButton->setGeometry(toPixels(QRect(QPoint(2880, 2700), buttonSize)));
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The window starts with the printer on the font its box shows.
    m_printer.setFontName(m_fontBox->currentText());
}

// The handlers capture `this`, so the rows must not outlive the window; that is why they are held
// in the member m_rows.
void PrintListDialog::registerCommands()
{
    m_rows.add(Command::PrintFormActivate,
               {.errorContext = QStringLiteral("form8_activate"),
                .handler = [this](const CommandCall &) { activated(); }});
    m_rows.add(
        Command::PrintFontChange,
        {.errorContext = QStringLiteral("Combo1_Click"), .handler = [this](const CommandCall &) { fontChosen(); }});
    m_rows.add(
        Command::PrintListPrint,
        {.errorContext = PrintList::procedureName, .handler = [this](const CommandCall &) { printClicked(); }});
}

bool PrintListDialog::event(QEvent *event)
{
    // Activation comes again whenever the user returns to the window, so the labels are refreshed
    // then and not just at the first showing. The event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate)
        m_runner.run({Command::PrintFormActivate});
    return QDialog::event(event);
}

void PrintListDialog::activated()
{
    m_detailsLabel->setText(PrintList::detailsText(PrintSource::of(m_list, m_lists, m_errors)));
    m_commentsLabel->setText(PrintList::printerText(m_printer.deviceName()));
}

void PrintListDialog::fontChosen()
{
    PrintList printList(m_printer);
    // The first entry is passed along as the fallback. The answer is compared with the entry
    // shown: if entry 2 was chosen and another name comes back, the box moves to entry 0, whose
    // change signal runs this command again. On that second pass setCurrentIndex(0) changes
    // nothing and sends no signal, so the exchange ends.
    const QString set = printList.chooseFont(m_fontBox->currentText(), m_fontBox->itemText(0));
    if (set != m_fontBox->currentText()) {
        // Showing the first entry asks again; the first is kept whatever the printer says.
        m_fontBox->setCurrentIndex(0);
    }
}

// A failure to print is reported by the runner and leaves the window open.
void PrintListDialog::printClicked()
{
    PrintList printList(m_printer);
    const qint16 n = printList.printList(PrintSource::of(m_list, m_lists, m_errors),
                                         m_lineNumbersBox->isChecked(), m_pageBreaksBox->isChecked());
    // These steps follow the printing, so an exception from printList skips them all. The window
    // is out of sight before the count is shown, and accept() comes last to set the dialog's
    // result.
    hide();
    m_feedback.timed_msg(QString::number(n) + QStringLiteral(" items printed"));
    accept();
}
