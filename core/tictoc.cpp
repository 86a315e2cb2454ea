#include "tictoc.h"

#include "app.h"
#include "desk.h"
#include "feedback.h"
#include "guarded.h"
#include "liststore.h"

TicToc::TicToc(App &app) : m_app(app) {}

void TicToc::TicToc_Timer()
{
    // A tick that falls due while an earlier one waits on its error report
    // would stack a second report on the first.
    if (!m_app.appReady() || m_running)
        return;
    m_running = true;
    m_app.setErrorContext(QStringLiteral("TicToc_Timer"));
    Feedback &feedback = m_app.feedback();
    feedback.ageStatus();

    ListStore &list = m_app.list();
    guarded(m_app, false, [&] {
        if (m_app.files().modificationTime(list.listPath()) == list.listFileTime()) {
            feedback.setTitle();
        } else {
            feedback.setStatus(QStringLiteral("refreshed"));
            qint16 index = list.currentItem();
            list.listProcess(index, Load);
        }
    });
    m_running = false;
    m_app.desk().processEvents();
}
