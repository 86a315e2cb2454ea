#include "listrewrite.h"

#include "apperror.h"
#include "appreadyscope.h"
#include "desk.h"
#include "errorreport.h"
#include "filesnapshot.h"
#include "liststore.h"
#include "product.h"
#include "rewritereport.h"

#include <QScopeGuard>

#include <future>
#include <new>
#include <system_error>

ListRewrite::ListRewrite(ListStore &list, Desk &desk, ErrorReport &errors)
    : m_list(list), m_desk(desk), m_errors(errors)
{
}

void ListRewrite::reportFailure(Desk &desk, const AppError &error, const QString &context,
                                const QString &whereTheListIs, bool fatal)
{
    // Shown in full whatever the number: a list file that refuses writing is
    // not a settings-file problem, and the user must learn where the list is.
    const MessageAnswer answer =
        desk.messageBox(rewriteFailureText(error, context, whereTheListIs),
                        fatal ? MessageButtons::Ok : MessageButtons::OkCancel, Product::programTitle(), true);
    if (fatal || answer == MessageAnswer::Cancel)
        desk.endProgram();
    desk.showMainWindow();
}

void ListRewrite::fail(const Plan &plan, const AppError &error, const QString &whereTheListIs)
{
    // A list file that refuses writing (a read-only file or folder) is no
    // reason to end the program: the list stays as it was and usable.
    const bool refuses = error.refusesWriting();
    reportFailure(m_desk, refuses ? error.aboutFile(m_list.listPath()) : error, m_errors.errorContext(),
                  whereTheListIs, plan.fatal && !refuses);
}

ListRewrite::Result ListRewrite::run(const Plan &plan)
{
    const AppReadyScope notReady(m_errors);
    Result result;
    ListWriter writer(m_list.listPath());
    FileSnapshot snapshot;
    // The snapshot's bytes are the table's own.
    bool sharesTable = false;
    std::optional<ListContent> content;
    std::optional<QByteArray> whole;
    const QString unchanged = whereAfterFailedReplacement(false, QString(), QString());

    for (int attempt = 1;; ++attempt) {
        // The new content, staged (and copied to the temp copy). A failure
        // here leaves the list file as it was.
        m_errors.setErrorContext(plan.context);
        result.attempts = attempt;
        try {
            if (attempt == 1) {
                // The table's own bytes serve while the file is still the one
                // they were loaded from.
                const QByteArray *held = m_list.loadedFileBytes();
                sharesTable = held != nullptr;
                snapshot = held ? FileSnapshot::read(m_list.listPath(), *held, m_list.loadedIdentity())
                                : FileSnapshot::read(m_list.listPath());
                sharesTable = sharesTable && snapshot.bytes().constData() == held->constData();
            } else {
                sharesTable = false; // the file as another program left it, read afresh
            }
            const bool asLoaded = snapshot.identity() == m_list.loadedIdentity();
            if (attempt == 1) {
                result.firstReadAsLoaded = asLoaded;
                result.fromTable = sharesTable;
            }
            content.emplace(snapshot.bytes());
            if (!plan.compute(Old{snapshot.bytes(), asLoaded, attempt}, *content)) {
                result.outcome = Outcome::Refused;
                break;
            }
            // Beside the staging of the new list file, on a second thread for
            // a big list: the temp copy, and the new content in one buffer for
            // the reload, from which the next rewrite starts without reading
            // the file again. That buffer is made only where it adds no third
            // copy of a big list to the two in hand (the table and the bytes
            // read); otherwise the reload reads the file into the memory of
            // the old items. Both are done before anything is replaced.
            const qsizetype size = TextFile::totalSize(content->pieces());
            const bool joinHere =
                sharesTable || size < ListStore::bigListBytes || m_list.tableBytes() < ListStore::bigListBytes;
            whole.reset();
            const auto beside = [this, &plan, &content, &whole, joinHere] {
                if (!plan.copyKind.isEmpty())
                    TextFile::overwrite(m_list.tempPath(), content->pieces(), m_list.listPath());
                if (!joinHere)
                    return;
                try {
                    whole = TextFile::joined(content->pieces());
                } catch (const std::bad_alloc &) {
                    whole.reset(); // the reload reads the file instead
                }
            };
            std::future<void> besideDone;
            if (size >= ListStore::bigListBytes) {
                try {
                    besideDone = std::async(std::launch::async, beside);
                } catch (const std::system_error &) {
                    // No second thread to be had: one after the other.
                }
            }
            const auto waitBeside = qScopeGuard([&] {
                if (besideDone.valid())
                    besideDone.wait();
            });
            writer.stage(content->pieces());
            if (besideDone.valid())
                besideDone.get();
            else
                beside();
            m_desk.processEvents();
        } catch (const AppError &error) {
            fail(plan, error, unchanged);
            result.outcome = Outcome::Failed;
            return result;
        } catch (const std::bad_alloc &) {
            fail(plan, AppError::outOfMemory(), unchanged);
            result.outcome = Outcome::Failed;
            return result;
        }

        // The staged content replaces the list file in one step, unless
        // another program changed the file since it was read; then the
        // computation runs again on what the file holds now.
        m_errors.setErrorContext(plan.replaceContext);
        try {
            if (writer.replace(snapshot) == ListWriter::Result::Replaced) {
                result.outcome = Outcome::Written;
                result.carriedOver = writer.carriedOver();
                // The new content is in hand: the reload takes it instead of
                // reading and splitting the file again, unless the file is no
                // longer what was just put in place (lines carried over, or
                // another program's change).
                if (!result.carriedOver && whole)
                    m_list.noteContent(writer.replacedWith(), ByteSlices{QByteArrayView(*whole)},
                                       QList<QByteArray>{*whole});
                break;
            }
        } catch (const ListWriteError &error) {
            const QString copyPath = plan.copyKind.isEmpty() ? QString() : m_list.tempPath();
            fail(plan, error, whereAfterFailedReplacement(error.newContentInPlace(), plan.copyKind, copyPath));
            result.outcome = Outcome::Failed;
            return result;
        }
        if (attempt >= plan.attempts) {
            result.outcome = Outcome::KeptChanging;
            break;
        }
    }

    if (result.outcome == Outcome::Written) {
        m_desk.processEvents();
        if (plan.written)
            plan.written();
    } else if (plan.leftAlone) {
        plan.leftAlone(result);
    }

    if (plan.reload && (result.outcome == Outcome::Written || !plan.reload->onlyIfWritten)) {
        const std::optional<qint16> chosen =
            result.outcome == Outcome::Written && content ? content->selectAfterwards() : std::nullopt;
        const qint16 select = chosen.value_or(plan.reload->select);
        if (plan.reload->copy)
            m_list.reloadAndCopy(select);
        else
            m_list.reload(select);
    }
    return result;
}
