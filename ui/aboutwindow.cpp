#include "aboutwindow.h"

#include "commandrunner.h"
#include "controls.h"
#include "onewindowofakind.h"
#include "folders.h"
#include "shell.h"
#include "versioninfo.h"
#include "windowlayout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using WindowLayout::toPixels;

namespace {

constexpr QSize buttonSize{1200, Controls::buttonHeight};

} // namespace

AboutWindow::AboutWindow(const HelpAboutLogic &logic, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), m_logic(logic), m_owner(owner),
      m_rows(logic.commands.table)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(Controls::programIcon());
    setFixedSize(toPixels(5400), toPixels(3300));
    QPalette p = palette();
    p.setColor(QPalette::Window, Controls::grey);
    setPalette(p);
    setAutoFillBackground(true);

    m_aboutText = Controls::makeLabel(QStringLiteral("Label1"), QString(), Qt::AlignLeft | Qt::AlignTop,
                                   Controls::font(Controls::sansFamily, 9), this);
    m_aboutText->setWordWrap(true);
    m_aboutText->setGeometry(toPixels(QRect(360, 300, 4200, 1560)));

    Controls::makeIconPicture(QStringLiteral("Picture1"), QRect(QPoint(4680, 180), Controls::iconSize), this);

    QFont linkFont = Controls::font(Controls::sansFamily, 8.25);
    linkFont.setUnderline(true);
    m_webLink = Controls::makeLabel(QStringLiteral("Label2"), QString(), Qt::AlignLeft | Qt::AlignTop, linkFont,
                                   this);
    QPalette lp = m_webLink->palette();
    lp.setColor(QPalette::WindowText, Controls::darkGrey);
    m_webLink->setPalette(lp);
    m_webLink->setCursor(Qt::ArrowCursor);
    m_webLink->setGeometry(toPixels(QRect(360, 1980, 4680, 300)));
    m_webLink->installEventFilter(this);

    auto *help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("Command2"));
    help->setGeometry(toPixels(QRect(QPoint(360, 2640), buttonSize)));
    connect(help, &QPushButton::clicked, this, [this] { m_logic.commands.runner.run({Command::AboutShowHelp}); });

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(toPixels(QRect(QPoint(3840, 2640), buttonSize)));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    registerCommands();
}

void AboutWindow::registerCommands()
{
    // A new window takes the rows from one that is closing but not yet gone.
    m_rows.claim(Command::AboutFormActivate, {.handler = [this](const CommandCall &) { activated(); }});
    m_rows.claim(Command::AboutLinkClick, {.handler = [this](const CommandCall &) { linkClicked(); }});
    m_rows.claim(Command::AboutShowHelp, {.handler = [this](const CommandCall &) { helpClicked(); }});
}

AboutWindow *AboutWindow::showFor(const HelpAboutLogic &logic, QWidget *owner)
{
    return showOneWindowOfAKind<AboutWindow>(logic, owner);
}

bool AboutWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_logic.commands.runner.run({Command::AboutFormActivate});
    else if (event->type() == QEvent::WindowDeactivate)
        close();
    return QWidget::event(event);
}

void AboutWindow::activated()
{
    m_aboutText->setText(VersionInfo::aboutText(m_logic.folders.appDir()));
    m_webLink->setText(VersionInfo::webPage());
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_webLink && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_webLink->rect().contains(mouse->position().toPoint())) {
            m_logic.commands.runner.run({Command::AboutLinkClick});
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::linkClicked()
{
    // The desktop's handler for the address opens it; what it makes of the
    // address, and whether it succeeds, is not examined.
    m_logic.shell.shellExecute(ShellRequest{QStringLiteral("open"), m_webLink->text(), QString(), QString(),
                                            Shell::showNormal});
    close();
}

void AboutWindow::helpClicked()
{
    HelpWindow::showFor(m_logic, m_owner);
    close();
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    Controls::paintFrameLines(this);
}
