#pragma once

#include <QWidget>

// A note for the screen reader alone: it takes no room in its window and
// shows nothing, and each text it is given reaches the desktop's screen
// reader as a notification coming into view, which the reader speaks at
// once, wherever the focus is.
class SpokenNote : public QWidget
{
    Q_OBJECT

public:
    explicit SpokenNote(QWidget *parent);

    // Has `text` spoken; the same text again is spoken again.
    void say(const QString &text);
    // The text said last.
    QString said() const { return accessibleName(); }
};
