#include "itemviewbars.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

namespace {

// A plain widget of a scroll area. Its accessible object may be made while
// the list that holds it is still being built, before it is a list: where
// it stands is decided each time it is asked.
class ScrollAreaPartAccessible : public QAccessibleWidget
{
public:
    explicit ScrollAreaPartAccessible(QWidget *part) : QAccessibleWidget(part) {}

    QAccessibleInterface *parent() const override
    {
        QWidget *area = widget()->parentWidget();
        if (!qobject_cast<QAbstractItemView *>(area))
            return QAccessibleWidget::parent();
        QObject *beside = area->parentWidget() ? static_cast<QObject *>(area->parentWidget()) : qApp;
        return QAccessible::queryAccessibleInterface(beside);
    }
};

QAccessibleInterface *scrollAreaPartAccessible(const QString &className, QObject *object)
{
    // The boxes of the bars and the area the rows are drawn on are plain
    // widgets to the toolkit; the list's own other parts are not.
    if (className != QLatin1String("QWidget") || !object || object->metaObject() != &QWidget::staticMetaObject)
        return nullptr;
    if (!qobject_cast<QAbstractScrollArea *>(object->parent()))
        return nullptr;
    return new ScrollAreaPartAccessible(static_cast<QWidget *>(object));
}

} // namespace

void ItemViewBars::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(scrollAreaPartAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
