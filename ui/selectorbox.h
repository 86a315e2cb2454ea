#pragma once

#include <QComboBox>

#include <memory>

class QKeyEvent;
class QStyle;

// The list selector `Combo1`. Up and Down move through its entries (the
// logic then puts the current list back); no other key and no turn of the
// mouse wheel changes its entry, so typing never changes the list, and only
// a choice in the drop-down switches. The drop-down is a scrolling list of a
// few rows in the selector's own colours and font.
class SelectorBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int dropDownRows = 16;

    explicit SelectorBox(QWidget *parent = nullptr);
    ~SelectorBox() override;

    void showPopup() override;

signals:
    // Up or Down (no modifier) went down, before the selector moves.
    void arrowKeyDown();
    // A key came up in the selector.
    void keyUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    std::unique_ptr<QStyle> m_style;
};
