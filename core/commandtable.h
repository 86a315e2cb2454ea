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
    QString errorContext;
    // Return_Focus_To_List runs before the handler.
    bool returnsFocusFirst = false;
    // The command's work; `call` carries its number.
    std::function<void(const CommandCall &call)> handler;
};

// The rows of every command that is built: one per command. Each subsystem
// adds its own rows in a function of its own (registerListCommands,
// registerEditingCommands...), so the table is filled in many places and
// read in one, the CommandRunner.
class CommandTable
{
public:
    // Adds the row of `command`. A second row for the same command, a row
    // without a handler or a row for Command::None is a fault in the wiring:
    // it throws std::logic_error, so two subsystems never claim one command.
    void add(Command command, CommandRow row);

    // The row of `command`; null when the command has none.
    const CommandRow *row(Command command) const;
    bool contains(Command command) const { return row(command) != nullptr; }
    // The commands that have a row, in the order of command.h.
    QList<Command> commands() const;

private:
    std::map<Command, CommandRow> m_rows;
};
