/*
 * Tells a quit at the session's end from an ordinary one by order: a data request sets one flag,
 * and a quit event that the filter sees after it sets the other. A quit with no earlier request
 * changes nothing.
 */
#include "sessionwatch.h"

#include <QEvent>
#include <QGuiApplication>

SessionWatch::SessionWatch(QObject *application, QObject *parent)
    : QObject(parent), m_application(application)
{
    if (auto *gui = qobject_cast<QGuiApplication *>(application))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { commitDataRequested(); });
    if (m_application)
        m_application->installEventFilter(this);
}

SessionWatch::~SessionWatch()
{
    if (m_application)
        m_application->removeEventFilter(this);
}

void SessionWatch::commitDataRequested()
{
    m_dataAsked = true;
}

bool SessionWatch::sessionEnding() const
{
    if (m_ending)
        return true;
    // During the data request itself m_ending may still be false, so Qt's own saving state
    // decides.
    auto *gui = qobject_cast<QGuiApplication *>(m_application.data());
    return gui && gui->isSavingSession();
}

bool SessionWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The session manager's last word, after it asked for the data: the
    // windows close while this quit request is handled.
    if (watched == m_application && event->type() == QEvent::Quit && m_dataAsked)
        m_ending = true;
    return QObject::eventFilter(watched, event);
}
