#pragma once

#include <QElapsedTimer>
#include <QString>

// A list file that is gone for a moment is not yet missing: a sync engine, or
// an editor that saves by removing the old file and creating a new one,
// leaves no file under the list's name for a few milliseconds. Whoever finds
// the file gone (the timer, a load it starts, an edit) looks again for a
// short while before the program treats it as missing. The grace is counted
// from the first look that found the file gone; once it has run out, the
// file counts as missing at once until it is seen again.
class ListFileGrace
{
public:
    static constexpr int defaultGraceMs = 2000;
    // How often a waiting edit looks again.
    static constexpr int pollMs = 2;

    enum class State {
        Present,
        // Gone, and the grace has not run out.
        Waiting,
        // Gone for the whole grace.
        Missing,
    };

    // Looks at `path` once. Throws AppError when it cannot be examined.
    State look(const QString &path);
    // Waits, looking every few milliseconds and letting no event run, while
    // `path` is gone within its grace. Returns whether it is there; a file
    // that cannot be examined counts as there (its user meets the failure).
    bool waitFor(const QString &path);

    int graceMs() const { return m_graceMs; }
    void setGraceMs(int ms) { m_graceMs = ms; }

private:
    State gone(const QString &path);

    int m_graceMs = defaultGraceMs;
    QString m_path;
    QElapsedTimer m_goneSince;
};
