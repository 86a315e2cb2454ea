#include "spokennote.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *spokenNoteAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpokenNote") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

SpokenNote::SpokenNote(QWidget *parent) : QWidget(parent)
{
    static const bool described = [] {
        QAccessible::installFactory(spokenNoteAccessible);
        return true;
    }();
    Q_UNUSED(described);
    setObjectName(QStringLiteral("SpokenNote"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void SpokenNote::say(const QString &text)
{
    // A screen reader speaks a notification as it comes into view.
    hide();
    setAccessibleName(text);
    show();
}
