#pragma once

#include <QCheckBox>
#include <QStringList>

// A check box whose caption wraps at word boundaries onto as many lines as
// its width needs, the lines drawn closer together when the box is too low
// for the font's own line spacing, so every word stays inside the box. The
// box stands at the left, centred on the caption.
class WrapCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit WrapCheckBox(const QString &text, QWidget *parent = nullptr);

    // Where the caption is drawn.
    QRect captionRect() const;
    // The caption's lines, as wrapped for the caption's width.
    QStringList captionLines() const;
    // The distance between the lines' baselines, in pixels.
    int linePitch() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The caption is part of the box: a click anywhere on it ticks the box.
    bool hitButton(const QPoint &pos) const override;
};
