#include "printlistdialog.h"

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

QCheckBox *makeCheck(const QString &name, const QString &caption, const QRect &twips, QWidget *parent)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    check->setLayoutDirection(Qt::RightToLeft); // the box to the right of the caption
    check->setGeometry(toPixels(twips));
    return check;
}

} // namespace

PrintListDialog::PrintListDialog(const PrintListLogic &logic, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_logic(logic), m_printer(logic.printer), m_rows(logic.commands)
{
    registerCommands();
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("  Print List"));
    setWindowIcon(Controls::programIcon());
    setFixedSize(toPixels(5400), toPixels(3480));
    setFont(Controls::font(QStringLiteral("Arial"), 8.25));
    QPalette p = palette();
    p.setColor(QPalette::Window, Controls::lightGrey);
    setPalette(p);
    setAutoFillBackground(true);

    m_label1 = Controls::makeLabel(QStringLiteral("Label1"), QStringLiteral("details"),
                                   Qt::AlignLeft | Qt::AlignTop, Controls::font(QStringLiteral("Arial"), 8.25, true),
                                   this);
    m_label1->setWordWrap(true);
    m_label1->setGeometry(toPixels(QRect(240, 240, 4920, 480)));
    m_label2 = Controls::makeLabel(QStringLiteral("Label2"), QStringLiteral("comments"),
                                   Qt::AlignLeft | Qt::AlignTop, font(), this);
    m_label2->setWordWrap(true);
    m_label2->setGeometry(toPixels(QRect(240, 780, 4920, 480)));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(toPixels(QRect(240, 1320, 4920, 1140)));
    m_check1 = makeCheck(QStringLiteral("Check1"), QStringLiteral("Line numbers"), QRect(120, 240, 1800, 330), frame);
    m_check2 = makeCheck(QStringLiteral("Check2"), QStringLiteral("Page breaks"), QRect(120, 660, 1800, 330), frame);

    m_combo1 = new QComboBox(frame);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->addItems({QStringLiteral("Arial"), QStringLiteral("Lucida Console"),
                        QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")});
    m_combo1->setGeometry(toPixels(QRect(2520, 420, 2160, 330)));
    connect(m_combo1, &QComboBox::currentIndexChanged, this,
            [this] { m_logic.runner.run({Command::PrintFontChange}); });

    m_command1 = new QPushButton(QStringLiteral("Print"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setDefault(true);
    m_command1->setGeometry(toPixels(QRect(1200, 2700, 1320, 420)));
    connect(m_command1, &QPushButton::clicked, this, [this] { m_logic.runner.run({Command::PrintListPrint}); });

    m_command2 = new QPushButton(QStringLiteral("Cancel"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(toPixels(QRect(2880, 2700, 1320, 420)));
    connect(m_command2, &QPushButton::clicked, this, &QDialog::reject);

    // The window starts with the printer on the font its box shows.
    m_printer.setFontName(m_combo1->currentText());
}

void PrintListDialog::registerCommands()
{
    m_rows.add(Command::PrintFormActivate,
               {.errorContext = QStringLiteral("form8_activate"),
                .handler = [this](const CommandCall &) { Form_Activate(); }});
    m_rows.add(
        Command::PrintFontChange,
        {.errorContext = QStringLiteral("Combo1_Click"), .handler = [this](const CommandCall &) { Combo1_Click(); }});
    m_rows.add(
        Command::PrintListPrint,
        {.errorContext = PrintList::procedureName, .handler = [this](const CommandCall &) { Command1_Click(); }});
}

bool PrintListDialog::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_logic.runner.run({Command::PrintFormActivate});
    return QDialog::event(event);
}

void PrintListDialog::Form_Activate()
{
    m_label1->setText(PrintList::detailsText(PrintSource::of(m_logic.list, m_logic.lists, m_logic.errors)));
    m_label2->setText(PrintList::printerText(m_printer.deviceName()));
}

void PrintListDialog::Combo1_Click()
{
    PrintList printList(m_printer);
    const QString set = printList.chooseFont(m_combo1->currentText(), m_combo1->itemText(0));
    if (set != m_combo1->currentText()) {
        // Showing the first entry asks again; the first is kept whatever the printer says.
        m_combo1->setCurrentIndex(0);
    }
}

// A failure to print is reported by the runner and leaves the window open.
void PrintListDialog::Command1_Click()
{
    PrintList printList(m_printer);
    const qint16 n = printList.printList(PrintSource::of(m_logic.list, m_logic.lists, m_logic.errors),
                                         m_check1->isChecked(), m_check2->isChecked());
    hide();
    m_logic.feedback.timed_msg(QString::number(n) + QStringLiteral(" items printed"));
    accept();
}
