#pragma once

#include "shell.h"

#include <QString>

class Clock;
class FileAttributes;

// No space, ":", "/", "\" or double quote; at least one "."; exactly one "@".
bool likely_email_address(const QString &text);

// Fills "<<cymd>>", "<<cym>>", "<<year>>" and "<<hms>>" wherever they occur
// (exact, lower case), in that order, each from its own reading of `clock`.
QString fillPlaceholders(const QString &text, Clock &clock);

// Decides the shell call for the unlabelled item text `item`:
//   a likely mail address                 -> open "mailto:" and the address;
//   a folder alone                        -> explore the folder;
//   a folder, a program and its arguments -> open (runas when `runElevated`)
//                                            the program in that folder;
//   anything else                         -> open the first word with the
//                                            rest as parameters.
// `files` answers the folder test, `clock` fills the placeholders.
ShellRequest planOpenRun(const QString &item, bool runElevated, FileAttributes &files, Clock &clock);

// The timed message for a shell failure: "Unable to open ", LF, "(code N)".
QString unableToOpenMessage(int code);
