#pragma once

#include <QObject>
#include <QPointer>

// Tells whether the desktop session is ending. The session manager first
// asks every program for its data: for a logout or a shutdown, which the
// user may still cancel, and for a checkpoint, after which the session goes
// on. Only when the session really ends does it then ask the program to
// quit, and only a close during that quit (or while the data is being
// asked for) comes from the session ending.
class SessionWatch : public QObject
{
    Q_OBJECT

public:
    // Watches `application` (the running application object) for the quit
    // request; a QGuiApplication's data requests are followed as well.
    explicit SessionWatch(QObject *application, QObject *parent = nullptr);
    ~SessionWatch() override;

    // The session manager asked for the program's data.
    void commitDataRequested();
    // Whether a close now comes from the session ending.
    bool sessionEnding() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QObject> m_application;
    bool m_dataAsked = false;
    bool m_ending = false;
};
