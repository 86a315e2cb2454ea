#include "accessiblenames.h"

#include <QAbstractButton>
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
    // A screen reader may say the label itself for the control.
    if (unpadded(label->text()) != label->text())
        label->setAccessibleName(unpadded(label->text()));
    setName(control, unpadded(label->text()));
}

QString AccessibleNames::unpadded(const QString &text)
{
    return text.trimmed();
}

void AccessibleNames::trimPadding(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : std::as_const(widgets)) {
        if (auto *button = qobject_cast<QAbstractButton *>(w);
            button && w->accessibleName().isEmpty() && unpadded(button->text()) != button->text())
            w->setAccessibleName(unpadded(button->text()));
        if (w->accessibleDescription().isEmpty() && unpadded(w->toolTip()) != w->toolTip())
            w->setAccessibleDescription(unpadded(w->toolTip()));
    }
}
