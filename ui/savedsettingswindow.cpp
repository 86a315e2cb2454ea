/*
 * Shows the saved settings as lines in a list, in a frameless window that draws its own title and
 * border. showCentred places and activates the window; the activation event runs a command through
 * m_runner, and its handler, activated, refills the list from m_settings. The Close button and Esc
 * both end in close().
 */
#include "savedsettingswindow.h"

#include "commandrunner.h"
#include "controls.h"
#include "accessiblenames.h"
#include "product.h"
#include "settings.h"
#include "windowlayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

using WindowLayout::toPixels;

namespace {

const QColor purple{128, 0, 128};
const QColor lightBackground{224, 224, 224};

} // namespace

SavedSettingsWindow::SavedSettingsWindow(Settings &settings, const PopupCommands &commands, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_settings(settings), m_runner(commands.runner),
      m_rows(commands.table)
{
    m_rows.claim(
        Command::SavedSettingsActivate,
        {.errorContext = QStringLiteral("form9_load"), .handler = [this](const CommandCall &) { activated(); }});
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Saved Settings"));
    setFixedSize(toPixels(7200), toPixels(7635));
    QPalette p = palette();
    p.setColor(QPalette::Window, lightBackground);
    setPalette(p);
    setAutoFillBackground(true);

    auto *title = new QLabel(QStringLiteral("Saved Settings"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(Controls::font(Controls::sansFamily, 14.25, false, true));
    title->setGeometry(toPixels(QRect(360, 240, 4000, 480)));

    // Without an application icon the style's own icon stands in, so the picture is not left
    // empty.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(icon.pixmap(32, 32));
    picture->setAccessibleName(Product::programTitle());
    picture->setGeometry(toPixels(QRect(QPoint(6360, 180), Controls::iconSize)));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFont(Controls::font(Controls::monoFamily, 8.25));
    // Lets the view measure one row and use its size for the rest, which holds as long as the rows
    // are of equal height.
    m_list->setUniformItemSizes(true);
    m_list->setGeometry(toPixels(QRect(360, 900, 6480, 5820)));
    AccessibleNames::nameByLabel(title, m_list);

    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("Command1"));
    m_close->setGeometry(toPixels(QRect(2880, 6900, 1440, Controls::buttonHeight)));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void SavedSettingsWindow::showCentred()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The available area leaves out task bars and the like. A 480 by 509 pixel window in an
        // area of 1920 by 1040 at 0,0 gets its top left corner at 720,265. With no screen known,
        // the window stays where it is.
        QRect r = rect();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    show();
    raise();
    activateWindow();
}

bool SavedSettingsWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_runner.run({Command::SavedSettingsActivate});
    return QWidget::event(event);
}

void SavedSettingsWindow::activated()
{
    // addItems appends, so without clearing first each activation would add the lines once more.
    m_list->clear();
    m_list->addItems(m_settings.savedSettingsLines());
}

void SavedSettingsWindow::keyPressEvent(QKeyEvent *event)
{
    // A plain QWidget, unlike a QDialog, does not close on Esc by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SavedSettingsWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(purple);
    // A one-pixel outline reaches one pixel past the rectangle's width and height. Unshrunk, the
    // right and bottom lines would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
