#pragma once

#include <QColor>
#include <QPushButton>

// A command button drawn flat in exactly its colour, with a plain frame and
// square corners; pressed, its frame thickens and the caption moves down and
// right by a pixel. With the focus it shows a dotted line inside its frame,
// and Enter presses it as Space does.
class FlatButton : public QPushButton
{
    Q_OBJECT

public:
    FlatButton(const QString &text, const QColor &colour, QWidget *parent = nullptr);

    const QColor &colour() const { return m_colour; }

    // The colour of the frame round every button.
    static QColor frameColour();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_colour;
};
