#pragma once

#include <QGroupBox>

// A frame drawn as an etched line round its controls, its caption set into
// the top line near the left, on the window's background.
class FrameBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit FrameBox(const QString &caption, QWidget *parent = nullptr);

    // Where the caption is drawn; empty without a caption.
    QRect captionRect() const;
    // The frame's top line, in the frame's own coordinates.
    int topLine() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
