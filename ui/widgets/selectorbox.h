#pragma once

#include <QComboBox>

class QKeyEvent;
class QWheelEvent;

// The list selector `Combo1`. Only a choice in its drop-down switches lists.
// Tab reaches it and Alt+Down opens its drop-down; a click leaves the focus
// with the list. With the focus, Up and Down move through its entries (the
// logic then puts the current list back) and no other key, nor a turn of the
// mouse wheel, changes its entry, so typing never changes the list.
class SelectorBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SelectorBox(QWidget *parent = nullptr);

signals:
    // Up or Down (no modifier) went down, before the selector moves.
    void arrowKeyDown();
    // A key that went down in the selector came up there: the release of
    // the Tab that brought the focus in is not one.
    void keyUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The keys held down since the selector took the focus.
    QList<int> m_keysDown;
};
