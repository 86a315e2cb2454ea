#include "wrapcheckbox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

WrapCheckBox::WrapCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent) {}

QRect WrapCheckBox::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int left = indicator.right() + 1 + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    return QRect(left, 0, std::max(0, width() - left), height());
}

QStringList WrapCheckBox::captionLines() const
{
    const QFontMetrics metrics(font());
    const int width = captionRect().width();
    QStringList lines;
    for (const QString &word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= width)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines.append(word);
    }
    return lines;
}

int WrapCheckBox::linePitch() const
{
    const QFontMetrics metrics(font());
    const auto lines = std::max<qsizetype>(1, captionLines().size());
    return std::min(metrics.lineSpacing(), int(height() / lines));
}

void WrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton box = option;
    QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    indicator.moveTop((height() - indicator.height()) / 2);
    box.rect = indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    const QRect caption = captionRect();
    const QStringList lines = captionLines();
    const int pitch = linePitch();
    const int top = (height() - int(lines.size()) * pitch) / 2;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect line(caption.left(), top + int(i) * pitch, caption.width(), pitch);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, lines.at(i));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(caption.left() - 1, top, caption.width() + 1, int(lines.size()) * pitch);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
