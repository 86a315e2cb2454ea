/*
 * Shows a short message in a pop-up that takes no focus and hides itself when a single-shot timer
 * runs out. As it gets no keys of its own, it filters the whole application's events for Esc, but
 * just while shown: showEvent installs the filter, hideEvent removes it and stops the timer. The
 * timeout, Esc and the loss of activation all go through hide() and so share that clean-up.
 */
#include "timednote.h"

#include "controls.h"
#include "product.h"
#include "windowlayout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

using WindowLayout::toPixels;

namespace {

// The text stands this far inside the note's edges, in twips.
constexpr int textInset = 50;

} // namespace

TimedNote::TimedNote(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(Product::programTitle());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFont(Controls::font(Controls::sansFamily, 8.25));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText); // an ampersand shows as typed
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(1500);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);

    // The pop-up is never active itself; it goes when the program loses activation.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            hide();
    });
}

void TimedNote::showMessage(const QString &text, const QRect &geometryTwips, int intervalMs)
{
    // Must come before the timer starts: hiding a visible note runs hideEvent, which would stop
    // the new timer and leave the note standing.
    hide();
    m_timer->stop();
    m_timer->setInterval(intervalMs);
    m_timer->start();
    setGeometry(toPixels(geometryTwips));
    // The inset comes off both sides: a note of 3000 by 1000 twips gets a label of 2900 by 900 at
    // 50,50.
    m_label->setGeometry(toPixels(QRect(textInset, textInset, geometryTwips.width() - 2 * textInset,
                                        geometryTwips.height() - 2 * textInset)));
    m_label->setText(text);
    show();
}

bool TimedNote::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Hiding removes the filter, so the same key press, passed on to further objects, is not
        // reported twice.
        hide();
        emit escapePressed();
    }
    // Nothing is swallowed; Esc also reaches the control it was meant for.
    return false;
}

void TimedNote::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    qApp->installEventFilter(this);
}

void TimedNote::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void TimedNote::mousePressEvent(QMouseEvent *)
{
    // A click on the pop-up does nothing.
}
