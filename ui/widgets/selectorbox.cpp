#include "selectorbox.h"

#include <QKeyEvent>
#include <QWheelEvent>

SelectorBox::SelectorBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void SelectorBox::focusInEvent(QFocusEvent *event)
{
    m_keysDown.clear();
    QComboBox::focusInEvent(event);
}

void SelectorBox::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (!event->isAutoRepeat() && !m_keysDown.contains(key))
        m_keysDown.append(key);
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::NoModifier) {
        emit arrowKeyDown();
        QComboBox::keyPressEvent(event);
        return;
    }
    // Keys that open the drop-down or leave the selector keep their work.
    const bool opens = ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::AltModifier)
                       || key == Qt::Key_F4 || key == Qt::Key_Space;
    const bool leaves = key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab
                        || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (opens || leaves) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // Home, End, Page Up, Page Down and typed letters would choose another entry.
    event->accept();
}

void SelectorBox::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && m_keysDown.removeAll(event->key()) > 0)
        emit keyUp();
}

void SelectorBox::wheelEvent(QWheelEvent *event)
{
    // Each turn of the wheel would open another list.
    event->accept();
}
