#include "commandtable.h"

#include <stdexcept>
#include <string>

void CommandTable::add(Command command, CommandRow row)
{
    const std::string which = std::to_string(int(command));
    if (command == Command::None)
        throw std::logic_error("a command row for Command::None");
    if (!row.handler)
        throw std::logic_error("a command row without a handler: command " + which);
    if (!m_rows.emplace(command, std::move(row)).second)
        throw std::logic_error("a second command row: command " + which);
}

const CommandRow *CommandTable::row(Command command) const
{
    const auto it = m_rows.find(command);
    return it == m_rows.end() ? nullptr : &it->second;
}

QList<Command> CommandTable::commands() const
{
    QList<Command> out;
    for (const auto &[command, row] : m_rows)
        out.append(command);
    return out;
}
