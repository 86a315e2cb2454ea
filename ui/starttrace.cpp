#include "starttrace.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <ctime>

namespace {

Q_LOGGING_CATEGORY(startLog, "gleanbox.startup", QtWarningMsg)

// Watches the list's viewport until its first paint with rows in it; the
// mark waits for the event loop's next turn, when the painted window has
// been handed to the display.
class FirstPaintFilter : public QObject
{
public:
    explicit FirstPaintFilter(QAbstractItemView *list)
        : QObject(list), m_list(list)
    {
        list->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_list->model() && m_list->model()->rowCount() > 0) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                StartTrace::mark("list painted");
                deleteLater();
            });
        }
        return false;
    }

private:
    QPointer<QAbstractItemView> m_list;
};

} // namespace

namespace StartTrace {

void mark(const char *moment)
{
    if (!startLog().isInfoEnabled())
        return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    qCInfo(startLog, "%s at %lld.%03ld", moment, static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000,
           (now.tv_nsec / 1000) % 1000);
}

void markFirstPaint(QAbstractItemView *list)
{
    if (startLog().isInfoEnabled())
        new FirstPaintFilter(list);
}

} // namespace StartTrace
