#include "fontbar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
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

// The bar as a screen reader meets it: a slider whose value is the font
// size, not the scroll bar's own value, which runs negative.
class FontBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit FontBarAccessible(FontBar *bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(bar()->points());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar()->points(); }
    void setCurrentValue(const QVariant &value) override { bar()->setPoints(value.toInt()); }
    QVariant maximumValue() const override { return FontBar::largest; }
    QVariant minimumValue() const override { return FontBar::smallest; }
    QVariant minimumStepSize() const override { return 1; }

private:
    FontBar *bar() const { return static_cast<FontBar *>(widget()); }
};

QAccessibleInterface *fontBarAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("FontBar") && object && object->isWidgetType())
        return new FontBarAccessible(static_cast<FontBar *>(object));
    return nullptr;
}

} // namespace

FontBar::FontBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    static const bool described = [] {
        QAccessible::installFactory(fontBarAccessible);
        return true;
    }();
    Q_UNUSED(described);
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
    if (hasFocus()) {
        painter.setPen(QPen(QColor(64, 64, 64), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
