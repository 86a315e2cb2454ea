#pragma once

#include "shell.h"

#include <QStringList>

#include <memory>

class QObject;

// The shell service on a Linux desktop. Web and mail addresses, documents and
// folders go to the desktop's default handler (xdg-open); a program (a path,
// or a name found in the working folder or on PATH) starts detached with its
// parameters split as a shell splits them (splitArguments), but with no shell
// in between, in the working folder asked for; "runas" starts it through
// pkexec in that folder. Nothing here waits for what it starts, and nothing
// it starts is left behind as a zombie. A file in double quotes is taken
// without them. The show mode is left to the started program.
//
// Codes: 2 nothing of that name (file, program, working folder, or the
// program's interpreter), 5 refused (no permission; a document or folder
// asked to run elevated), 31 no handler (no xdg-open or pkexec, an unknown
// verb, a file that is no program format).
//
// A text file to edit goes to an EditorLauncher, which awaits the handler's
// answer and falls back to other editors; its failure codes are the same.
class LinuxShell : public Shell
{
public:
    LinuxShell();
    ~LinuxShell() override;

    int shellExecute(const ShellRequest &request) override;
    void editTextFile(const QString &path, std::function<void(int code)> failed) override;

    // The value returned on success.
    static constexpr int started = 42;

protected:
    // Hands `target` (an address, or the absolute path of a document or a
    // folder) to the desktop's default handler. Returns `started`, or the
    // failure code.
    virtual int openWithHandler(const QString &target);
    // Starts `program` (an absolute path) detached; 0, or the system error
    // that kept it from starting.
    virtual int startDetached(const QString &program, const QStringList &arguments, const QString &directory);
    // The program of that name on PATH; empty when there is none.
    virtual QString findProgram(const QString &name);

private:
    int startProgram(const QString &program, const QString &parameters, const QString &directory, bool elevated);

    // The parent of the launchers still at work: each goes when its attempt
    // has ended, and those left go with the shell, telling nobody.
    std::unique_ptr<QObject> m_launchers;
};
