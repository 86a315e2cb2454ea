#pragma once

#include "shell.h"

#include <QList>
#include <QObject>
#include <QTimer>

// Records the shell requests and answers them from a script: each answer is
// used once, then `result` answers. A text file to edit is recorded as an
// "open" of it in a normal window, and a failing answer reaches its caller
// from the event loop, as the desktop's would.
class FakeShell : public Shell
{
public:
    int shellExecute(const ShellRequest &request) override
    {
        requests.append(request);
        return answers.isEmpty() ? result : answers.takeFirst();
    }

    void editTextFile(const QString &path, std::function<void(int code)> failed) override
    {
        const int answer = shellExecute({QStringLiteral("open"), path, QString(), QString(), showNormal});
        if (!succeeded(answer) && failed)
            QTimer::singleShot(0, &m_pending, [failed = std::move(failed), answer] { failed(answer); });
    }

    QList<ShellRequest> requests;
    QList<int> answers;
    int result = 42;

private:
    // Answers not yet given are dropped with the fake.
    QObject m_pending;
};
