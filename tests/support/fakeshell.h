#pragma once

#include "shell.h"

#include <QList>

// Records the shell requests and answers them from a script: each answer is
// used once, then `result` answers.
class FakeShell : public Shell
{
public:
    int shellExecute(const ShellRequest &request) override
    {
        requests.append(request);
        return answers.isEmpty() ? result : answers.takeFirst();
    }

    QList<ShellRequest> requests;
    QList<int> answers;
    int result = 42;
};
