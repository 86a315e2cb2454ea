#pragma once

#include <QString>

class Desk;
class ErrorReport;
class Feedback;

// The item text rules as the procedures run them: each names itself in
// errorContext and tells the user what happened (a cut text, a text over the
// function limit). The rules themselves are in textrules.h.
class ItemTextRules
{
public:
    ItemTextRules(ErrorReport &errors, Desk &desk, Feedback &feedback);

    // filterCRLF of textrules.h on `text` in place; unless `quiet`, a cut is
    // announced in a message box.
    void filterCRLF(QString &text, bool quiet);
    // The text cut to the item length limit; unless `quiet`, a cut is announced.
    QString limitTextLength(const QString &text, bool quiet);
    // clean_string of textrules.h; a text over the function limit comes back
    // unchanged, with a timed message.
    QString clean_string(const QString &text);

private:
    void announceCut();

    ErrorReport &m_errors;
    Desk &m_desk;
    Feedback &m_feedback;
};
