#include "fontbar.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

// The application's style with a thumb short enough for the bar: the
// style's own smallest thumb is longer than the track between the arrows.
class ShortThumbStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarSliderMin)
            return 7;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

FontBar::FontBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    auto *style = new ShortThumbStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);
    // A scroll bar's value grows downwards; the sizes grow upwards.
    setRange(-largest, -smallest);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this](int value) { emit pointsChanged(-value); });
}

void FontBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    // The thumb in the window's grey with a dark edge, plain against the
    // pale track, whatever the style makes of so small a bar.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (thumb.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(thumb, QColor(192, 192, 192));
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(thumb.adjusted(0, 0, -1, -1));
}
