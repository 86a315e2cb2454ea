#pragma once

#include <QString>

class AppError;
class Desk;

// The program's error reports: the name of the procedure that last announced
// itself, the report of a caught error, and the ready flag that a report
// sets again when the program goes on.
class ErrorReport
{
public:
    explicit ErrorReport(Desk &desk) : m_desk(desk) {}

    // The name of the procedure that last announced itself; reports show it.
    const QString &errorContext() const { return m_errorContext; }
    void setErrorContext(const QString &context) { m_errorContext = context; }

    // Clear during start-up and while the list file is rewritten; the timer
    // works only while it is set. In the program only AppReadyScope and the
    // report below set it, so that no way out of a rewrite leaves it clear;
    // tests set it directly.
    bool appReady() const { return m_appReady; }
    void setAppReady(bool ready) { m_appReady = ready; }

    // Reports `error` and ends the program when `fatal` or when the user
    // chooses Cancel; otherwise returns with the program ready. Errors 70 and
    // 75 are shown as settings-file messages and always end the program,
    // unless the error names another file (AppError::aboutFile): a list file
    // that refuses writing is reported as reportListFileError() does.
    void reportError(const AppError &error, bool fatal);
    // Reports a list file that could not be written, with the fatal flag
    // clear. Errors 70 and 75 are reported as they are here: the settings
    // file's messages would wrongly blame it and end the program. A refusal
    // that names its file says so on a line of its own.
    void reportListFileError(const AppError &error);

    // The line a report adds for a file that refuses writing: its path, and
    // that it was left as it was.
    static QString fileLine(const AppError &error);

private:
    void report(const AppError &error, bool fatal);

    Desk &m_desk;
    QString m_errorContext;
    bool m_appReady = false;
};
