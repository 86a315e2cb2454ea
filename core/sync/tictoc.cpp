#include "tictoc.h"

#include "apperror.h"
#include "appreadyscope.h"
#include "conflictcopies.h"
#include "desk.h"
#include "fileidentity.h"
#include "feedback.h"
#include "guarded.h"
#include "listfile.h"
#include "listfilegrace.h"
#include "liststore.h"
#include "listwriter.h"
#include "recentappends.h"

#include <QFileInfo>
#include <QScopeGuard>

TicToc::TicToc(ErrorReport &errors, Desk &desk, Feedback &feedback, ListStore &list, ListFileGrace &grace,
               ConflictCopies &copies, RecentAppends &recent)
    : m_errors(errors),
      m_desk(desk),
      m_feedback(feedback),
      m_list(list),
      m_grace(grace),
      m_copies(copies),
      m_recent(recent)
{
    m_lookAgain.setSingleShot(true);
    m_lookAgain.setInterval(lookAgainMs);
    m_lookAgain.callOnTimeout([this] { lookAgain(); });
}

void TicToc::TicToc_Timer()
{
    // A tick that falls due while an earlier one waits on its error report
    // would stack a second report on the first.
    if (!m_errors.appReady() || m_running)
        return;
    {
        // Cleared on every way out, a fatal report's end of the program included.
        m_running = true;
        const QScopeGuard notRunning([this] { m_running = false; });
        m_errors.setErrorContext(QStringLiteral("TicToc_Timer"));
        m_feedback.ageStatus();
        watchListFile();
    }
    m_desk.processEvents();
}

void TicToc::lookAgain()
{
    // A look that falls while the program rewrites the list, or inside a
    // tick, comes again a little later.
    if (!m_errors.appReady() || m_running) {
        m_lookAgain.start();
        return;
    }
    m_running = true;
    const QScopeGuard notRunning([this] { m_running = false; });
    m_errors.setErrorContext(QStringLiteral("TicToc_Timer"));
    watchListFile();
}

void TicToc::watchListFile()
{
    m_lookAgain.stop();
    guarded(m_errors, false, [&] {
        const QString &path = m_list.listPath();
        const ListFileGrace::State state = m_grace.look(path);
        if (state == ListFileGrace::State::Waiting) {
            m_lookAgain.start();
            return;
        }
        if (state == ListFileGrace::State::Missing)
            throw AppError::fileNotFound();
        const bool merged = mergeConflictCopies();
        if (appendLostItemsAgain() || merged)
            return;
        if (FileIdentity::of(path) == m_list.loadedIdentity()) {
            m_feedback.setTitle();
            return;
        }
        const bool reloaded = m_list.reloadIfPresent(m_list.currentItem(), [this] {
            m_feedback.setStatus(QStringLiteral("refreshed"));
        });
        // Gone between the look and the load: look again as above.
        if (!reloaded && m_grace.look(path) == ListFileGrace::State::Waiting)
            m_lookAgain.start();
    });
}

bool TicToc::appendLostItemsAgain()
{
    if (m_editInProgress && m_editInProgress())
        return false;
    bool shown = false;
    const QStringList lists = m_recent.lists();
    for (const QString &path : lists) {
        const RecentAppends::Lost lost = m_recent.lost(path);
        if (lost.items.isEmpty())
            continue;
        // After the list's last line, as intake appends.
        QByteArray bytes;
        for (const QByteArray &item : lost.items) {
            if (!bytes.isEmpty() || lost.lineOpen)
                bytes += ListFile::lineBreak;
            bytes += item;
        }
        const AppReadyScope notReady(m_errors);
        const ListWriter::Appended where = ListWriter(path).append(bytes);
        m_recent.noteAppendedAgain(path, lost.items, where.after);
        shown = shown || path == m_list.listPath();
    }
    if (shown)
        m_list.reload(m_list.currentItem());
    m_errors.setErrorContext(QStringLiteral("TicToc_Timer"));
    return shown;
}

bool TicToc::mergeConflictCopies()
{
    if (m_editInProgress && m_editInProgress())
        return false;
    const QString folder = QFileInfo(m_list.listPath()).absolutePath() + QLatin1Char('/');
    const ConflictCopies::Outcome outcome = m_copies.mergeAll(folder);
    m_errors.setErrorContext(QStringLiteral("TicToc_Timer"));
    if (outcome.tooLarge > 0)
        m_feedback.setStatus(QStringLiteral("conflict copy too large to merge"));
    return outcome.copies > 0;
}
