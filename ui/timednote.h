#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The timed pop-up: a borderless white note beside the main window that goes
// away by itself. It never takes the focus from the list.
class TimedNote : public QWidget
{
    Q_OBJECT

public:
    explicit TimedNote(QWidget *parent = nullptr);

    // Shows `text` at `geometryTwips` (screen coordinates) for `intervalMs`;
    // a message still shown is replaced and its time starts again.
    void showMessage(const QString &text, const QRect &geometryTwips, int intervalMs);

    QLabel *label() const { return m_label; }
    QTimer *timer() const { return m_timer; }

signals:
    // Esc was pressed while the pop-up was shown.
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QTimer *m_timer = nullptr;
};
