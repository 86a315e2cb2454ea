#pragma once

#include "app.h"
#include "apperror.h"

#include <new>

// Runs `body`; an AppError (or running out of memory) thrown inside is
// reported with `fatal`. Returns whether `body` finished.
template<typename F>
bool guarded(App &app, bool fatal, F &&body)
{
    try {
        body();
        return true;
    } catch (const AppError &error) {
        app.reportError(error, fatal);
    } catch (const std::bad_alloc &) {
        app.reportError(AppError(7, QStringLiteral("Out of memory")), fatal);
    }
    return false;
}
