#include "closerequest.h"

#include "commandrunner.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

CloseRequest::CloseRequest(QWidget &mainWindow, const CommandRunner &runner)
    : m_mainWindow(mainWindow), m_runner(runner)
{
    m_step.setSingleShot(true);
    m_step.setInterval(stepMs);
    connect(&m_step, &QTimer::timeout, this, &CloseRequest::step);
}

void CloseRequest::request()
{
    // A second request while one is under way changes nothing.
    if (m_step.isActive() || m_stepsLeft > 0)
        return;
    m_stepsLeft = patienceMs / stepMs;
    m_step.start(0);
}

void CloseRequest::step()
{
    --m_stepsLeft;
    if (QWidget *box = QApplication::activeModalWidget(); box && m_stepsLeft > 0) {
        // A message box takes its Escape answer on close; a dialog is rejected.
        if (auto *dialog = qobject_cast<QDialog *>(box); dialog && !dialog->inherits("QMessageBox"))
            dialog->reject();
        else
            box->close();
        m_step.start();
        return;
    }
    if (m_runner.running() && m_stepsLeft > 0) {
        m_step.start();
        return;
    }
    m_stepsLeft = 0;
    m_mainWindow.close();
}
