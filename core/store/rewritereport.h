#pragma once

#include <QString>

class AppError;

// The report of a failed rewrite of the list file: the error as every report
// shows it, then where the list is now, so the user knows nothing is lost.
QString rewriteFailureText(const AppError &error, const QString &context, const QString &whereTheListIs);

// Where the list is after its replacement failed: still whole in the list
// file, or (`newContentInPlace`) the new content there but perhaps not safely
// on disk; `copyKind` and `copyPath` name the copy of the new content, when
// there is one.
QString whereAfterFailedReplacement(bool newContentInPlace, const QString &copyKind, const QString &copyPath);
