#include "commandrunner.h"

#include "commandtable.h"
#include "desk.h"
#include "guarded.h"

CommandRunner::CommandRunner(const CommandTable &table, ErrorReport &errors, Desk &desk)
    : m_table(table), m_errors(errors), m_desk(desk)
{
}

bool CommandRunner::run(const CommandCall &call)
{
    const CommandRow *row = m_table.row(call.command);
    if (!row)
        return false;
    if (row->runsAtOnce) {
        runOne(call);
        return true;
    }
    if (m_running) {
        m_waiting.push_back(call);
        return true;
    }
    runBusy([&] { runOne(call); });
    return true;
}

void CommandRunner::runFromOutside(const std::function<void()> &work)
{
    runBusy([&] {
        guarded(m_errors, false, [&] {
            if (m_before)
                m_before();
            work();
        });
    });
}

void CommandRunner::runBusy(const std::function<void()> &first)
{
    // Cleared on every way out, an exception that ends the program included,
    // so the runner never stays busy.
    struct Running
    {
        CommandRunner &runner;
        explicit Running(CommandRunner &r) : runner(r) { runner.m_running = true; }
        ~Running()
        {
            runner.m_running = false;
            runner.m_waiting.clear();
        }
    } running(*this);
    first();
    while (!m_waiting.empty()) {
        const CommandCall next = m_waiting.front();
        m_waiting.pop_front();
        runOne(next);
    }
}

void CommandRunner::runOne(const CommandCall &call)
{
    const CommandRow *found = m_table.row(call.command);
    // A row removed while the call waited (its window went) runs nothing.
    if (!found)
        return;
    // A copy: the handler may remove its own row (its window closes).
    const CommandRow row = *found;
    if (m_starting)
        m_starting(call);
    if (!row.errorContext.isEmpty())
        m_errors.setErrorContext(row.errorContext);
    // No failure may leave through the window's event handler.
    guarded(m_errors, row.fatal, [&] {
        if (row.returnsFocusFirst)
            m_desk.Return_Focus_To_List();
        if (m_before)
            m_before();
        row.handler(call);
    });
    if (m_ended)
        m_ended(call);
}
