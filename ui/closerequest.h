#pragma once

#include <QObject>
#include <QTimer>

class CommandRunner;
class QWidget;

// Closes the main window as its close button does when something outside
// the window asks (a termination signal, gleanbox --quit): a box that waits
// for the user is answered first as Escape answers it, so the command that
// opened it goes on to its end; once no command runs, the window closes with
// its closing steps (the settings saved).
class CloseRequest : public QObject
{
    Q_OBJECT

public:
    // How often the request looks again while a command ends.
    static constexpr int stepMs = 50;
    // A command that keeps the window busy longer no longer holds the close.
    static constexpr int patienceMs = 5000;

    CloseRequest(QWidget &mainWindow, const CommandRunner &runner);

    void request();

private:
    void step();

    QWidget &m_mainWindow;
    const CommandRunner &m_runner;
    QTimer m_step;
    int m_stepsLeft = 0;
};
