#include "itemviewbars.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

namespace {

class BarBoxAccessible : public QAccessibleWidget
{
public:
    explicit BarBoxAccessible(QWidget *box) : QAccessibleWidget(box) {}

    QAccessibleInterface *parent() const override
    {
        QWidget *list = widget()->parentWidget();
        QObject *beside = list && list->parentWidget() ? static_cast<QObject *>(list->parentWidget()) : qApp;
        return QAccessible::queryAccessibleInterface(beside);
    }
};

QAccessibleInterface *barBoxAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *list = qobject_cast<QAbstractItemView *>(object->parent());
    if (!list)
        return nullptr;
    // The boxes of the bars and the area the rows are drawn on are plain
    // widgets to the toolkit; the list's own other parts are not.
    if (className != QLatin1String("QWidget") || object->metaObject() != &QWidget::staticMetaObject)
        return nullptr;
    return new BarBoxAccessible(static_cast<QWidget *>(object));
}

} // namespace

void ItemViewBars::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(barBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
