#pragma once

#include "command.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>

// How the program runs one command.
struct CommandRow
{
    // Set as errorContext before anything else; empty leaves it to the handler.
    QString errorContext = QString();
    // Return_Focus_To_List runs before the handler.
    bool returnsFocusFirst = false;
    // The command's work; `call` carries its number and text.
    std::function<void(const CommandCall &call)> handler = nullptr;
    // A failure the handler leaves uncaught ends the program (the main
    // window's layout); otherwise the program goes on.
    bool fatal = false;
    // The command runs beside the others: at once, even while another one
    // runs, and without making others wait while it waits for the user. The
    // math windows' commands: the evaluator waits for a variable's value
    // while the main window stays usable, and the buttons answer or abandon
    // that question.
    bool runsAtOnce = false;
};

// The rows of every command that is built: one per command. Each subsystem
// adds its own rows in a function of its own (registerListCommands,
// registerEditingCommands...), and each window the rows of its own events
// through a CommandRows that lives as long as it does; the table is read in
// one place, the CommandRunner.
class CommandTable
{
public:
    // Adds the row of `command`. A second row for the same command, a row
    // without a handler or a row for Command::None is a fault in the wiring:
    // it throws std::logic_error, so two subsystems never claim one command.
    void add(Command command, CommandRow row);
    // Removes the row of `command`; afterwards the command does nothing.
    void remove(Command command);
    // A row that the one open window of a kind holds: it replaces the row
    // that another `owner` claimed (a window of the same kind that is closing
    // but not yet gone), never one added by add(), which throws as above.
    void claim(Command command, CommandRow row, const void *owner);
    // Removes the row of `command` if `owner` still holds it.
    void release(Command command, const void *owner);

    // The row of `command`; null when the command has none.
    const CommandRow *row(Command command) const;
    bool contains(Command command) const { return row(command) != nullptr; }
    // The commands that have a row, in the order of command.h.
    QList<Command> commands() const;

private:
    struct Entry
    {
        CommandRow row;
        // The scope that claimed the row; null for a row added for good.
        const void *owner = nullptr;
    };
    std::map<Command, Entry> m_rows;
};

// Rows whose handlers use an object that may go before the table (a window):
// added through this scope, a member of that object, and removed with it, so
// no row outlives what its handler uses.
class CommandRows
{
public:
    explicit CommandRows(CommandTable &table) : m_table(table) {}
    ~CommandRows();
    CommandRows(const CommandRows &) = delete;
    CommandRows &operator=(const CommandRows &) = delete;

    // As CommandTable::add; the row goes when this scope does.
    void add(Command command, CommandRow row);
    // As CommandTable::claim: the row of a window of which one is open at a
    // time; it goes when this scope does, unless a newer window has claimed
    // the command meanwhile.
    void claim(Command command, CommandRow row);

private:
    CommandTable &m_table;
    QList<Command> m_added;
    QList<Command> m_claimed;
};
