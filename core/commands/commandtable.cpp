#include "commandtable.h"

#include <stdexcept>

namespace {

void checkRow(Command command, const CommandRow &row)
{
    if (command == Command::None)
        throw std::logic_error("a command row for Command::None");
    if (!row.handler)
        throw std::logic_error("a command row without a handler: " + commandName(command).toStdString());
}

} // namespace

void CommandTable::add(Command command, CommandRow row)
{
    checkRow(command, row);
    if (!m_rows.emplace(command, Entry{std::move(row), nullptr}).second)
        throw std::logic_error("a second command row: " + commandName(command).toStdString());
}

void CommandTable::remove(Command command)
{
    m_rows.erase(command);
}

void CommandTable::claim(Command command, CommandRow row, const void *owner)
{
    checkRow(command, row);
    if (!owner)
        throw std::logic_error("a claimed command row without an owner: " + commandName(command).toStdString());
    const auto it = m_rows.find(command);
    if (it != m_rows.end() && !it->second.owner)
        throw std::logic_error("a second command row: " + commandName(command).toStdString());
    m_rows.insert_or_assign(command, Entry{std::move(row), owner});
}

void CommandTable::release(Command command, const void *owner)
{
    const auto it = m_rows.find(command);
    if (it != m_rows.end() && it->second.owner == owner)
        m_rows.erase(it);
}

const CommandRow *CommandTable::row(Command command) const
{
    const auto it = m_rows.find(command);
    return it == m_rows.end() ? nullptr : &it->second.row;
}

QList<Command> CommandTable::commands() const
{
    QList<Command> out;
    for (const auto &[command, entry] : m_rows)
        out.append(command);
    return out;
}

CommandRows::~CommandRows()
{
    for (Command command : std::as_const(m_added))
        m_table.remove(command);
    for (Command command : std::as_const(m_claimed))
        m_table.release(command, this);
}

void CommandRows::claim(Command command, CommandRow row)
{
    m_table.claim(command, std::move(row), this);
    if (!m_claimed.contains(command))
        m_claimed.append(command);
}

void CommandRows::add(Command command, CommandRow row)
{
    m_table.add(command, std::move(row));
    m_added.append(command);
}
