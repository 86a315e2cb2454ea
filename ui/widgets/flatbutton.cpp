#include "flatbutton.h"

#include <QKeyEvent>
#include <QPainter>

FlatButton::FlatButton(const QString &text, const QColor &colour, QWidget *parent)
    : QPushButton(text, parent), m_colour(colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::ButtonText, Qt::black);
    setPalette(p);
}

QColor FlatButton::frameColour()
{
    return QColor(64, 64, 64);
}

void FlatButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, m_colour);
    painter.setPen(frameColour());
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    const bool down = isDown() || isChecked();
    if (down)
        painter.drawRect(all.adjusted(1, 1, -2, -2));
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    const int shift = down ? 1 : 0;
    painter.drawText(all.translated(shift, shift), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        painter.setPen(QPen(frameColour(), 1, Qt::DotLine));
        painter.drawRect(all.adjusted(2, 2, -3, -3));
    }
}

void FlatButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
