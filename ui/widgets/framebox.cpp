#include "framebox.h"

#include <QPainter>

namespace {

// The caption stands this far in from the frame's left, with this much
// background on each side of it.
constexpr int captionIndent = 6;
constexpr int captionMargin = 2;

} // namespace

FrameBox::FrameBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    QPalette p = palette();
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    p.setColor(QPalette::Light, Qt::white);
    setPalette(p);
}

QRect FrameBox::captionRect() const
{
    if (title().isEmpty())
        return QRect();
    const QFontMetrics metrics(font());
    return QRect(captionIndent, 0, metrics.horizontalAdvance(title()) + 2 * captionMargin, metrics.height());
}

int FrameBox::topLine() const
{
    return title().isEmpty() ? 0 : QFontMetrics(font()).height() / 2;
}

void FrameBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An etched line: a dark line with a light one just inside it.
    const QRect line = rect().adjusted(0, topLine(), -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(line.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(line.adjusted(1, 1, 0, 0));
    const QRect caption = captionRect();
    if (caption.isEmpty())
        return;
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}
