#include "tictoc.h"

#include "desk.h"
#include "fileattributes.h"
#include "feedback.h"
#include "guarded.h"
#include "liststore.h"

TicToc::TicToc(ErrorReport &errors, FileAttributes &files, Desk &desk, Feedback &feedback, ListStore &list)
    : m_errors(errors), m_files(files), m_desk(desk), m_feedback(feedback), m_list(list)
{
}

void TicToc::TicToc_Timer()
{
    // A tick that falls due while an earlier one waits on its error report
    // would stack a second report on the first.
    if (!m_errors.appReady() || m_running)
        return;
    m_running = true;
    m_errors.setErrorContext(QStringLiteral("TicToc_Timer"));
    m_feedback.ageStatus();

    guarded(m_errors, false, [&] {
        if (m_files.modificationTime(m_list.listPath()) == m_list.listFileTime()) {
            m_feedback.setTitle();
        } else {
            m_feedback.setStatus(QStringLiteral("refreshed"));
            m_list.listProcess(m_list.currentItem(), ListOp::Load);
        }
    });
    m_running = false;
    m_desk.processEvents();
}
