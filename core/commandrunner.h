#pragma once

#include "command.h"

class CommandTable;
class Desk;
class ErrorReport;

// Runs every command of a key or a button by its row of the command table:
// errorContext, Return_Focus_To_List when the row asks for it, the handler.
class CommandRunner
{
public:
    CommandRunner(const CommandTable &table, ErrorReport &errors, Desk &desk);

    // Runs `call`. A command without a row (its work is not built) does
    // nothing. A failure that the handler leaves uncaught is reported with
    // the fatal flag clear. Returns whether the command has a row.
    bool run(const CommandCall &call);

private:
    const CommandTable &m_table;
    ErrorReport &m_errors;
    Desk &m_desk;
};
