#pragma once

#include <QComboBox>

class QKeyEvent;
class QWheelEvent;

// The list selector `Combo1`. Up and Down move through its entries (the
// logic then puts the current list back); no other key and no turn of the
// mouse wheel changes its entry, so typing never changes the list, and only
// a choice in the drop-down switches.
class SelectorBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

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
