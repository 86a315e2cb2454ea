#include "openrun.h"

#include "clipboard.h"
#include "errorreport.h"
#include "feedback.h"
#include "guarded.h"
#include "liststore.h"
#include "openrunrules.h"
#include "shell.h"
#include "unlabelled.h"

#include <QScopedValueRollback>

OpenRun::OpenRun(ListStore &list, Shell &shell, FileAttributes &files, Clock &clock, Clipboard &clipboard,
                 Feedback &feedback, ErrorReport &errors)
    : m_list(list), m_shell(shell), m_files(files), m_clock(clock), m_clipboard(clipboard), m_feedback(feedback),
      m_errors(errors)
{
}

QString OpenRun::unlabelledText()
{
    const int row = m_list.selectedRow();
    if (row < 0)
        return QString();
    const TextRules::Result text = ::unlabelledText(m_list.item(m_list.indexOfRow(row)));
    if (text.overLimit)
        m_feedback.timed_msg(QStringLiteral("function limit 64k"));
    return text.text;
}

void OpenRun::openRun()
{
    guarded(m_errors, false, [&] {
        const QString item = unlabelledText();
        m_errors.setErrorContext(QStringLiteral("likely_email_address"));
        const ShellRequest request = planOpenRun(item, m_runElevated, m_files, m_clock);
        const int result = m_shell.shellExecute(request);
        if (!Shell::succeeded(result))
            m_feedback.timed_msg(unableToOpenMessage(result));
    });
}

void OpenRun::openRunElevated()
{
    // Set for this opening only, whatever the item was, a mail address too:
    // a flag left set would make a later click of the button start a program
    // elevated. So it is never set when a key reaches the list.
    const QScopedValueRollback elevated(m_runElevated, true);
    openRun();
}

void OpenRun::copyUnlabelled()
{
    guarded(m_errors, false, [&] {
        const QString text = unlabelledText();
        m_clipboard.clear();
        m_clipboard.setText(text);
        m_feedback.setTitle();
    });
}
