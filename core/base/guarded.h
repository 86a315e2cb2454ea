#pragma once

#include "apperror.h"
#include "errorreport.h"

#include <new>

// Runs `body`; an AppError (or running out of memory) thrown inside is
// reported with `fatal`. Returns whether `body` finished.
template<typename F>
bool guarded(ErrorReport &errors, bool fatal, F &&body)
{
    try {
        body();
        return true;
    } catch (const AppError &error) {
        errors.reportError(error, fatal);
    } catch (const std::bad_alloc &) {
        errors.reportError(AppError::outOfMemory(), fatal);
    }
    return false;
}
