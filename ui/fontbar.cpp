#include "fontbar.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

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
