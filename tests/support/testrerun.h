#pragma once

#include <QString>
#include <QStringList>

#include <unistd.h>

// The test function under way, with its data row, run again in a process of
// its own that another program starts: in a user and mount namespace of its
// own (unshare), where an ordinary user may mount a file system, or as the
// ordinary user "nobody" (setpriv), whom permissions stop as they stop no
// superuser. Its output goes to this test's output, each line indented.
namespace TestRerun {

enum class Result { Passed, Failed, Skipped, Unavailable };

struct Outcome
{
    Result result = Result::Unavailable;
    // Why it skipped or could not run, or the lines of its failure.
    QString note;
};

// Whether this process is such a run; it never starts another.
bool isRerun();

Outcome inMountNamespace();
Outcome asNobody();

// The run through `program` and its arguments, to which the test's own
// command line is added.
Outcome through(const QStringList &wrapper, const QStringList &environment = {});

} // namespace TestRerun

// Ends the test function under way with the outcome of its run elsewhere: it
// passes or fails as that run did, and skips with `why` where that run could
// not be made or skipped itself.
#define GLEANBOX_END_WITH_RERUN(outcome, why)                                                                    \
    do {                                                                                                         \
        const TestRerun::Outcome rerun_ = (outcome);                                                             \
        if (rerun_.result == TestRerun::Result::Passed)                                                          \
            return;                                                                                              \
        if (rerun_.result == TestRerun::Result::Failed)                                                          \
            QFAIL(qPrintable(rerun_.note));                                                                      \
        QSKIP(qPrintable(QString(why) + QStringLiteral("; ") + rerun_.note));                                    \
    } while (false)

// For a check that the superuser would pass whatever the program does: as
// root, the test function runs again as "nobody" and ends with that run.
#define GLEANBOX_AS_ORDINARY_USER()                                                                              \
    do {                                                                                                         \
        if (::geteuid() == 0 && !TestRerun::isRerun())                                                           \
            GLEANBOX_END_WITH_RERUN(TestRerun::asNobody(), QStringLiteral("permissions do not stop root"));      \
        if (::geteuid() == 0)                                                                                    \
            QSKIP("permissions do not stop root, and this run as another user is root still");                  \
    } while (false)
