#pragma once

#include "errorreport.h"

// Holds the program not ready (the timer idle) while a list file is changed
// and the list rebuilt from it (and while the program starts), and makes it
// ready again on every way out of the scope, an exception included, so that
// no path leaves the timer dead. Together with the error report, the only
// setter of the ready flag in the program.
class AppReadyScope
{
public:
    explicit AppReadyScope(ErrorReport &errors) : m_errors(errors) { m_errors.setAppReady(false); }
    ~AppReadyScope() { m_errors.setAppReady(true); }
    AppReadyScope(const AppReadyScope &) = delete;
    AppReadyScope &operator=(const AppReadyScope &) = delete;

private:
    ErrorReport &m_errors;
};
