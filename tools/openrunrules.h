#pragma once

#include <QString>

class Clock;
class FileAttributes;

// One call of the shell-open service: what to do (verb "open", "explore" or
// "runas"), on what, with which parameters, in which working directory.
// An empty text stands for an absent value.
struct ShellRequest
{
    QString verb;
    QString file;
    QString parameters;
    QString directory;
    int showMode = 1;

    friend bool operator==(const ShellRequest &, const ShellRequest &) = default;
};

// What open/run hands to the shell for one item.
struct OpenRunPlan
{
    ShellRequest request;
    // A mail address goes to the shell as "mailto:"; its result is not judged
    // and the one-shot elevated flag keeps its value.
    bool mailHandOff = false;
};

// No space, ":", "/", "\" or double quote; at least one "."; exactly one "@".
bool likely_email_address(const QString &text);

// Fills "<<cymd>>", "<<cym>>", "<<year>>" and "<<hms>>" wherever they occur
// (exact, lower case), in that order, each from its own reading of `clock`.
QString fillPlaceholders(const QString &text, Clock &clock);

// Decides the shell call for the unlabelled item text `item`:
//   a folder alone                        -> explore the folder;
//   a folder, a program and its arguments -> open (runas when `runElevated`)
//                                            the program in that folder;
//   anything else                         -> open the first word with the
//                                            rest as parameters.
// `files` answers the folder test, `clock` fills the placeholders.
OpenRunPlan planOpenRun(const QString &item, bool runElevated, FileAttributes &files, Clock &clock);

// Whether a shell result is a failure code rather than success.
constexpr bool shellFailed(int result)
{
    return result >= 0 && result <= 32;
}

// The timed message for a shell failure: "Unable to open ", LF, "(code N)".
QString unableToOpenMessage(int code);
