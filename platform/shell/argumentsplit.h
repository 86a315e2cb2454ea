#pragma once

#include <QStringList>

// Splits a parameter text into program arguments as a POSIX shell splits
// words, and does nothing else a shell does: no variables, no command
// substitution, no globs, no redirections, no command separators. So "$(x)",
// backquotes, ";", "|", "&&", ">" and "*" stay literal text in the arguments.
//
// Blanks (space, tab, line break) separate arguments; single quotes keep
// everything up to the next single quote; double quotes keep everything up to
// the next unescaped double quote, where a backslash escapes only ", \, $ and
// a backquote; elsewhere a backslash keeps the next character as it is. A
// quote left open runs to the end of the text. "" and '' give an empty argument.
QStringList splitArguments(const QString &parameters);
