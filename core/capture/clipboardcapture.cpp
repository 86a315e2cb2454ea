#include "clipboardcapture.h"

#include "apperror.h"
#include "appreadyscope.h"
#include "errorreport.h"
#include "feedback.h"
#include "filesnapshot.h"
#include "folders.h"
#include "liststore.h"
#include "listwriter.h"
#include "product.h"

#include <QDebug>

namespace {

// A burst of copies while a long rewrite runs keeps at most this many.
constexpr qsizetype waitingLimit = 100;

} // namespace

ClipboardCapture::ClipboardCapture(const Folders &folders, ErrorReport &errors, Feedback &feedback,
                                   ListStore &list)
    : m_folders(folders), m_errors(errors), m_feedback(feedback), m_list(list)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(busyRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &ClipboardCapture::takeWaiting);
}

void ClipboardCapture::setCaptureList(int list)
{
    m_captureList = list >= 1 && list <= 99 ? list : 0;
}

void ClipboardCapture::chooseCaptureList(int list)
{
    setCaptureList(list);
    m_feedback.setStatus(m_captureList ? QStringLiteral("capture list %1").arg(m_captureList)
                                       : QStringLiteral("capture off"));
}

QString ClipboardCapture::listFilePath(int list) const
{
    return m_folders.appDir() + Product::productName() + QString::number(list) + QStringLiteral(".txt");
}

void ClipboardCapture::clipboardChanged(const ClipboardChange &change)
{
    // The change may come while a procedure lets pending events run: the
    // context of its error reports stays its own.
    const QString context = m_errors.errorContext();
    m_feedback.setTitle();
    m_errors.setErrorContext(context);
    if (m_captureList == 0)
        return;
    if (!CaptureRules::mayKeep(change, &m_lastVerdict))
        return;
    // While a list file is rewritten, a command runs (or the program starts)
    // the text waits, so capture never writes a list in the middle of
    // another write, nor under a command that holds an item's place.
    if (mustWait() || !m_waiting.isEmpty()) {
        if (m_waiting.size() == waitingLimit)
            m_waiting.removeFirst();
        m_waiting.append(change);
        m_retry.start();
        return;
    }
    capture(change);
    m_errors.setErrorContext(context);
}

bool ClipboardCapture::mustWait() const
{
    return !m_errors.appReady() || (m_commandRunning && m_commandRunning());
}

void ClipboardCapture::takeWaiting()
{
    if (mustWait()) {
        m_retry.start();
        return;
    }
    const QString context = m_errors.errorContext();
    while (!m_waiting.isEmpty() && !mustWait() && m_captureList != 0)
        capture(m_waiting.takeFirst());
    if (m_captureList == 0)
        m_waiting.clear();
    if (!m_waiting.isEmpty())
        m_retry.start();
    m_errors.setErrorContext(context);
}

void ClipboardCapture::capture(const ClipboardChange &change)
{
    m_errors.setErrorContext(QStringLiteral("captureClipboard"));
    const int list = m_captureList;
    const QString path = listFilePath(list);
    const bool shown = path == m_list.listPath();
    try {
        for (int attempt = 0;; ++attempt) {
            FileSnapshot read;
            QByteArray bytes;
            try {
                read = FileSnapshot::read(path);
                bytes = read.bytes();
            } catch (const AppError &error) {
                // A list never opened yet has no file: the first item makes it.
                if (error.number() != AppError::fileNotFound().number())
                    throw;
            }
            const CaptureRules::Plan plan = CaptureRules::plan(change, bytes);
            m_lastVerdict = plan.verdict;
            if (!plan.writes())
                return;
            ListWriter writer(path);
            bool done = true;
            {
                const AppReadyScope notReady(m_errors);
                if (plan.verdict == CaptureRules::Verdict::Appended)
                    writer.append(plan.bytes);
                else
                    done = std::holds_alternative<ListWriter::Replaced>(writer.replace(read, plan.bytes));
            }
            if (done)
                break;
            // Another program changed the list meanwhile: the plan is made again on what it left.
            if (attempt == ListWriter::redoAttempts)
                throw AppError(75, QStringLiteral("the list file keeps changing"));
        }
    } catch (const AppError &error) {
        qWarning().noquote() << QStringLiteral("Gleanbox: the clipboard text was not kept in list %1: %2 (%3)")
                                    .arg(list)
                                    .arg(error.description())
                                    .arg(error.number());
        m_feedback.setStatus(QStringLiteral("capture failed"));
        return;
    }
    // The shown list follows its file at once, its selection where it was;
    // the clipboard is not touched.
    if (shown)
        m_list.listProcess(m_list.currentItem(), ListOp::Load);
    m_feedback.setStatus(QStringLiteral("captured"));
    emit captured(list);
}
