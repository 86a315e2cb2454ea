#pragma once

#include <QComboBox>

class QKeyEvent;
class QWheelEvent;

// The list selector `Combo1`. Only a choice in its drop-down switches lists.
// Like every control beside the list it takes no keyboard focus: the keys
// stay the list's, also once the drop-down has closed. Should it get keys
// all the same, Up and Down move through its entries (the logic then puts
// the current list back) and no other key, nor a turn of the mouse wheel,
// changes its entry, so typing never changes the list.
class SelectorBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SelectorBox(QWidget *parent = nullptr);

signals:
    // Up or Down (no modifier) went down, before the selector moves.
    void arrowKeyDown();
    // A key came up in the selector.
    void keyUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
