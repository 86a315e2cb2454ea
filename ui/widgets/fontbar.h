#pragma once

#include <QScrollBar>

// The list's font size bar `FontBar`: 14 points at its top, 6 at its bottom,
// so the up arrow enlarges the font. Its thumb shows the size even at the
// bar's small design size, where the style would leave it out. A screen
// reader meets it as a slider whose value is the size.
class FontBar : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr int smallest = 6;
    static constexpr int largest = 14;

    explicit FontBar(QWidget *parent = nullptr);

    // The font size in points that the bar shows.
    int points() const { return -value(); }
    void setPoints(int points) { setValue(-points); }

signals:
    void pointsChanged(int points);

protected:
    void paintEvent(QPaintEvent *event) override;
};
