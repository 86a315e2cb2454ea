#pragma once

#include "command.h"

#include <deque>
#include <functional>

class CommandTable;
class Desk;
class ErrorReport;

// Runs every command of a key, a button or another window event by its row
// of the command table: errorContext, Return_Focus_To_List when the row asks
// for it, the handler, inside the one guard that reports what the handler
// leaves uncaught.
//
// One command at a time. Window events run inside a command only where the
// logic hands control to the desk (Desk::processEvents, the wait of
// Desk::Return_Focus_To_List for the timed pop-up, the desk's modal boxes),
// and in the math session's wait for a variable's value, whose commands run
// beside the others. A command that arrives there does not interleave with
// the one running: it waits, in the order it came, and runs once the running
// one has ended. A row may say it runs beside the others instead (see
// CommandRow::runsAtOnce).
// The timer's tick is no command; it keeps its own guard (appReady).
class CommandRunner
{
public:
    CommandRunner(const CommandTable &table, ErrorReport &errors, Desk &desk);

    // Runs `call`, or queues it behind the command running now (unless its
    // row runs at once). A command
    // without a row (its work is not built, or its window has gone) does
    // nothing. A failure that the handler leaves uncaught is reported, fatal
    // where the row says so. Returns whether the command has a row.
    bool run(const CommandCall &call);

    // Whether a command is running now (so that a new one waits). It may be
    // waiting in a message box or an input box, with the timer ticking.
    bool running() const { return m_running; }
    // Runs work that comes from outside the window (a command line) as a
    // command runs: running() holds meanwhile, and commands that arrive
    // meanwhile wait for it. The caller makes sure none runs now.
    void runFromOutside(const std::function<void()> &work);
    // Runs before every command's handler: a list file that a sync engine
    // is replacing just then is waited for, so the edit lands in the new file.
    void setBeforeEachCommand(std::function<void()> before) { m_before = std::move(before); }
    // Told of every command as it starts and once it has ended, whether its
    // handler failed or not: what it changed can then be said aloud.
    void setCommandWatch(std::function<void(const CommandCall &)> starting,
                         std::function<void(const CommandCall &)> ended)
    {
        m_starting = std::move(starting);
        m_ended = std::move(ended);
    }

private:
    void runOne(const CommandCall &call);
    // Runs `first` with the runner busy, then every call that waited meanwhile.
    void runBusy(const std::function<void()> &first);

    const CommandTable &m_table;
    ErrorReport &m_errors;
    Desk &m_desk;
    std::function<void()> m_before;
    std::function<void(const CommandCall &)> m_starting;
    std::function<void(const CommandCall &)> m_ended;
    bool m_running = false;
    std::deque<CommandCall> m_waiting;
};
