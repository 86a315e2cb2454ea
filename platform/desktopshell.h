#pragma once

#include <QString>
#include <QStringList>

// The shell-open service on a Linux desktop. Web and mail addresses,
// documents and folders go to the desktop's default handler (xdg-open); a
// program (a path, or a name found in the working directory or on PATH)
// starts detached with its parameters split into arguments as a shell would
// split them, but with no shell in between; "runas" starts the program
// through pkexec. Nothing here waits for what it starts.
//
// The result keeps the shell-open contract: above 32 for success, else a
// code: 2 not found (file, program or working directory), 5 refused (no
// permission), 31 no handler (no xdg-open or pkexec, an unknown verb, a
// document or folder asked to run elevated).
class DesktopShell
{
public:
    static constexpr int started = 42;
    static constexpr int notFound = 2;
    static constexpr int refused = 5;
    static constexpr int noHandler = 31;

    // `verb` "open", "explore" or "runas" (empty means "open"); `file` may
    // carry enclosing double quotes; `showMode` has no meaning here (every
    // window opens normally).
    int shellExecute(const QString &verb, const QString &file, const QString &parameters,
                     const QString &directory, int showMode);
};

// The program path for `file`: a path with a "/" as it is (relative ones
// against `directory` when given), a bare name in `directory` when it exists
// there, else the name on PATH; empty when none is found.
QString resolveShellFile(const QString &file, const QString &directory);
// Whether `text` starts with a URL scheme (two or more letters, digits, "+",
// "-" or "." and a colon, like "https:" or "mailto:").
bool hasUrlScheme(const QString &text);
