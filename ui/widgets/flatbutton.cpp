#include "flatbutton.h"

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
}
