#pragma once

#include <QString>

#include <functional>

// What the program asks of the desktop shell: open a document, a folder, a
// web or mail address, or start a program.
struct ShellRequest
{
    // "open", "explore" (a folder in a file-manager window) or "runas" (a
    // program with elevated rights); empty means "open".
    QString verb;
    // The document, folder, address or program.
    QString file;
    // The program's parameters, one text as a command line holds them.
    QString parameters;
    // The program's working folder; empty for none.
    QString directory;
    // How the window shows: showNormal is shown and activated.
    int showMode = 1;
};

// The shell-open service. Every call returns at once: the program never waits
// for what it started.
class Shell
{
public:
    static constexpr int showHidden = 0;
    static constexpr int showNormal = 1;

    // Failure codes; a result above 32 is success.
    static constexpr int fileNotFound = 2;
    static constexpr int accessDenied = 5;
    static constexpr int noAssociation = 31;

    static bool succeeded(int result) { return result > 32; }

    virtual ~Shell() = default;

    // Carries out `request`. Returns a value above 32 on success, else the
    // failure code (0..32).
    virtual int shellExecute(const ShellRequest &request) = 0;

    // Opens the text file `path` in a text editor. Whether that worked is
    // known only later, when the desktop's handler has answered; then, when
    // nothing could open the file, `failed` runs from the event loop with the
    // failure code (0..32). Nothing runs when the file opened.
    virtual void editTextFile(const QString &path, std::function<void(int code)> failed) = 0;
};
