#pragma once

#include "shell.h"

#include <QStringList>

#include <memory>

class QObject;
class QUrl;

// The shell service on a Linux desktop. Web and mail addresses, documents and
// folders go to the desktop's default handler; a program (a path, or a name
// found on PATH) starts detached with its parameters split as a shell splits
// them, but with no shell in between; "runas" starts it through pkexec. The
// show mode is left to the started program. Codes: 2 nothing of that name,
// 5 the program would not start, 31 no handler (or an unknown verb).
// A text file to edit goes to an EditorLauncher, which awaits the handler's
// answer and falls back to other editors; its failure codes are the same.
class LinuxShell : public Shell
{
public:
    LinuxShell();
    ~LinuxShell() override;

    int shellExecute(const ShellRequest &request) override;
    void editTextFile(const QString &path, std::function<void(int code)> failed) override;

    // `parameters` split into arguments: blanks separate them; single quotes
    // keep everything literally; double quotes keep blanks, and a backslash
    // in them escapes only a double quote or a backslash; outside quotes a
    // backslash keeps the next character. An unclosed quote runs to the end.
    static QStringList splitArguments(const QString &parameters);

    // The value returned on success.
    static constexpr int started = 42;

protected:
    // The desktop's default handler; false when there is none.
    virtual bool openUrl(const QUrl &url);
    // Starts `program` detached; false when it could not start.
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &directory);
    // The program of that name on PATH; empty when there is none.
    virtual QString findProgram(const QString &name);

private:
    int openPath(const QString &path);
    int startProgram(const QString &program, const QStringList &arguments, const QString &directory, bool elevated);

    // The parent of the launchers still at work: each goes when its attempt
    // has ended, and those left go with the shell, telling nobody.
    std::unique_ptr<QObject> m_launchers;
};
