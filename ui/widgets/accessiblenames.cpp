#include "accessiblenames.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QString>

void AccessibleNames::setName(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    if (auto *box = qobject_cast<QAbstractScrollArea *>(control)) {
        box->verticalScrollBar()->setAccessibleName(name);
        box->horizontalScrollBar()->setAccessibleName(name);
    }
}

void AccessibleNames::nameByLabel(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    // A check box or a scroll bar does not ask its buddy: the name is set too.
    setName(control, label->text());
}
