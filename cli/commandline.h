#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The program's command line. Words that begin with "--" are options, read
// through one table (CommandLine::options()); a command line without an action
// starts the window, its other words being the start item as before.
namespace CommandLine {

enum class Action { Window, Add, Get, Lists, Help, Version, Find, Quit, Show };

// The exit codes of the program, documented in the usage text.
enum ExitCode {
    Done = 0,
    // The command could not be carried out: a file error, no such item, an
    // empty text.
    Failed = 1,
    // A bad argument: the message and the usage are on standard error.
    BadArgument = 2,
    // The list holds 1000 items: nothing was added.
    ListFull = 3,
    // Another copy holds the lists folder but does not answer.
    NoAnswer = 4,
};

struct Request
{
    Action action = Action::Window;
    // --folder DIR, empty when not given.
    QString folder;
    // --list N (1..99); 0 when not given: the current list.
    int list = 0;
    // --item K (1-based, the item's place in the list file); 0 when not given.
    int item = 0;
    // The text of --add, and whether it is to be read from standard input;
    // for --find, the words to look for, joined by spaces.
    QString text;
    bool textFromInput = false;
    // --capture N|off for the window: the list that keeps the clipboard
    // history, 0 for off; not given: the settings decide.
    std::optional<int> capture;
    // The words that are not options, for the window's start item.
    QStringList startWords;

    // The request as one line (no line break in it) and back, for handing it
    // to the running copy. decode() of a damaged line gives action Help.
    QByteArray encode() const;
    static Request decode(const QByteArray &line);
    // The longest line encode() gives for a request whose text is within the
    // item length limit (its framing and a folder's path included): the
    // running copy takes no longer one.
    static qsizetype lineLimit();
};

// The outcome of parse(): the request, or the message of a bad argument.
struct Parsed
{
    Request request;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// One option of the table: its name with "--", the name of its value when it
// takes one (empty: none), its help line, and what it does to the request,
// returning the message of a bad value or an empty text.
struct Option
{
    QString name;
    QString valueName;
    QString help;
    QString (*apply)(Request &request, const QString &value);
};

const QList<Option> &options();

// Reads the words after the program's name.
Parsed parse(const QStringList &arguments);

// The usage text for --help and for standard error after a bad argument.
QString usage();

} // namespace CommandLine
