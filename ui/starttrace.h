#pragma once

class QAbstractItemView;

// The moments of a start, for the start-up benchmark: with the logging rule
// "gleanbox.startup.info=true" (QT_LOGGING_RULES) each is written to standard
// error as "gleanbox.startup: <moment> at <ms since the epoch>", on the wall
// clock the benchmark also reads. Off, a mark costs one check of a flag.
namespace StartTrace {

void mark(const char *moment);

// Marks "list painted" once, when the list's rows are first drawn on screen.
void markFirstPaint(QAbstractItemView *list);

} // namespace StartTrace
