#include "controls.h"

#include "flatbutton.h"
#include "product.h"
#include "windowlayout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace {

// The application's style, but a combo box's list drops down below it as a
// list with a scroll bar, not as a menu as tall as its items.
class DropDownListStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Faces that no font matcher maps to a metric-compatible one stand in for
// the face that does: left to itself the matcher gives "MS Sans Serif" the
// desktop's default face, beside "Arial" texts drawn in another.
QString faceFamily(const QString &family)
{
    if (family == Controls::dialogFamily)
        return Controls::sansFamily;
    return family;
}

} // namespace

QFont Controls::font(const QString &family, double points, bool bold, bool italic)
{
    QFont f(faceFamily(family));
    f.setStyleHint(family == monoFamily ? QFont::Monospace : QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QColor Controls::colour(ControlTable::Colour colour)
{
    switch (colour) {
    case ControlTable::Colour::Yellow:
        return yellow;
    case ControlTable::Colour::Green:
        return green;
    case ControlTable::Colour::Blue:
        return blue;
    case ControlTable::Colour::None:
        break;
    }
    return grey;
}

QPushButton *Controls::makeButton(const ControlTable::ControlRow &row, QWidget *parent)
{
    auto *button = new FlatButton(QString::fromLatin1(row.caption), colour(row.colour), parent);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setToolTip(QString::fromLatin1(row.toolTip));
    // Tab reaches it; a click leaves the focus where it was, as it always did.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QLabel *Controls::makeLabel(const QString &name, const QString &text, Qt::Alignment alignment,
                            const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

void Controls::styleListSelector(QComboBox *combo)
{
    combo->setFont(font(QStringLiteral("Arial Narrow"), 9.75));
    QPalette palette = combo->palette();
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        palette.setColor(role, darkGrey);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
        palette.setColor(role, Qt::white);
    combo->setPalette(palette);
    combo->setAutoFillBackground(true);

    auto *style = new DropDownListStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(combo);
    combo->setStyle(style);
    combo->setMaxVisibleItems(selectorRows);
    // The open list may have been made for the menu-like look, without a bar.
    combo->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The open list is a window of its own: it takes no colours from the box.
    combo->view()->setPalette(palette);
    combo->view()->window()->setPalette(palette);
    // Its scroll bar in the window's greys, not dark on dark.
    QPalette bar = palette;
    bar.setColor(QPalette::Window, grey);
    bar.setColor(QPalette::Button, lightGrey);
    bar.setColor(QPalette::ButtonText, Qt::black);
    combo->view()->verticalScrollBar()->setPalette(bar);
}

QIcon Controls::programIcon()
{
    return QIcon(QStringLiteral(":/gleanbox.png"));
}

QLabel *Controls::makeIconPicture(const QString &name, const QRect &twips, QWidget *parent)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    const QRect place = WindowLayout::toPixels(twips);
    picture->setGeometry(place);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(programIcon().pixmap(place.size()));
    picture->setAccessibleName(Product::programTitle());
    return picture;
}

void Controls::paintFrameLines(QWidget *window)
{
    QPainter painter(window);
    painter.setPen(purple);
    painter.drawRect(window->rect().adjusted(0, 0, -1, -1));
}

void Controls::centreOn(QWidget *window, const QWidget *owner)
{
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    QRect r = window->frameGeometry();
    r.moveCenter(area.center());
    // An owner in a corner of the screen would push the window partly off
    // it: it is kept on the owner's screen, its top left corner first.
    const QScreen *screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect bounds = screen->availableGeometry();
        r.moveRight(std::min(r.right(), bounds.right()));
        r.moveBottom(std::min(r.bottom(), bounds.bottom()));
        r.moveLeft(std::max(r.left(), bounds.left()));
        r.moveTop(std::max(r.top(), bounds.top()));
    }
    window->move(r.topLeft());
}
