#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a plain kill, Ctrl+C in the terminal, the
// terminal closed) turned into a signal of the event loop, so the program
// closes its window as the close button does instead of dying where it
// stands. One per program: it owns the handlers while it lives.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    // One of the signals came (its number), on the event loop's turn.
    void arrived(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};
