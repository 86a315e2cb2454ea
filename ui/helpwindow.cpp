#include "helpwindow.h"

#include "accessiblenames.h"
#include "commandrunner.h"
#include "controls.h"
#include "onewindowofakind.h"
#include "aboutwindow.h"
#include "helpfile.h"
#include "liststore.h"
#include "windowlayout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using WindowLayout::toPixels;

namespace {

constexpr QSize buttonSize{1440, Controls::buttonHeight};

} // namespace

HelpWindow::HelpWindow(const HelpAboutLogic &logic, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_logic(logic), m_owner(owner),
      m_rows(logic.commands.table)
{
    setObjectName(QStringLiteral("Form5"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help Topics"));
    setWindowIcon(Controls::programIcon());
    setFixedSize(toPixels(9000), toPixels(8400));
    QPalette p = palette();
    p.setColor(QPalette::Window, Controls::grey);
    setPalette(p);
    setAutoFillBackground(true);

    auto *title = new QLabel(QStringLiteral("Help Topics"), this);
    title->setObjectName(QStringLiteral("Label3"));
    title->setFont(Controls::font(Controls::sansFamily, 14.25, false, true));
    title->setGeometry(toPixels(QRect(360, 240, 5000, 480)));

    Controls::makeIconPicture(QStringLiteral("Picture1"), QRect(QPoint(8280, 180), Controls::iconSize), this);

    m_topics = new QListWidget(this);
    m_topics->setObjectName(QStringLiteral("List1"));
    m_topics->setFont(Controls::font(Controls::monoFamily, 8.25));
    m_topics->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_topics->setGeometry(toPixels(QRect(360, 900, 8280, 6660)));
    AccessibleNames::nameByLabel(title, m_topics);

    auto *about = new QPushButton(QStringLiteral("About"), this);
    about->setObjectName(QStringLiteral("Command2"));
    about->setGeometry(toPixels(QRect(QPoint(360, 7740), buttonSize)));
    connect(about, &QPushButton::clicked, this, [this] { m_logic.commands.runner.run({Command::HelpShowAbout}); });

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(toPixels(QRect(QPoint(7200, 7740), buttonSize)));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    registerCommands();
}

void HelpWindow::registerCommands()
{
    // A new window takes the rows from one that is closing but not yet gone.
    m_rows.claim(Command::HelpFormActivate,
                 {.errorContext = QStringLiteral("form5_activate"),
                  .handler = [this](const CommandCall &) { activated(); }});
    m_rows.claim(Command::HelpShowAbout, {.handler = [this](const CommandCall &) { aboutClicked(); }});
}

HelpWindow *HelpWindow::showFor(const HelpAboutLogic &logic, QWidget *owner)
{
    return showOneWindowOfAKind<HelpWindow>(logic, owner);
}

bool HelpWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_logic.commands.runner.run({Command::HelpFormActivate});
    return QWidget::event(event);
}

void HelpWindow::activated()
{
    // Emptied and focused first: a help file that cannot be read leaves the
    // list empty, and the failure is reported.
    m_topics->clear();
    m_topics->setFocus();
    m_topics->addItems(HelpFile::read(m_logic.list.helpPath()));
}

void HelpWindow::aboutClicked()
{
    // This window goes first: the activation it gives up when it closes
    // would otherwise reach the main window after About has taken it, and
    // About closes as soon as it loses the activation.
    close();
    AboutWindow::showFor(m_logic, m_owner);
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    Controls::paintFrameLines(this);
}
