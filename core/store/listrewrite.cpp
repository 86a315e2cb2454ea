#include "listrewrite.h"

#include "apperror.h"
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

ListRewrite::ListRewrite(const ListStore &list, Desk &desk, ErrorReport &errors)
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
    Result result;
    ListWriter writer(m_list.listPath());
    Read read;
    for (result.attempts = 1;; ++result.attempts) {
        // The new content, staged (and copied to the temp copy). A failure
        // here leaves the list file as it was.
        m_errors.setErrorContext(plan.context);
        std::optional<Staged> staged = stage(plan, read, writer, result);
        if (!staged)
            break;
        // The staged content replaces the list file in one step, unless
        // another program changed the file since it was read; then the
        // computation runs again on what the file holds now.
        m_errors.setErrorContext(plan.replaceContext);
        std::optional<ListWriter::Replacement> replacement = replace(plan, writer, read.snapshot);
        if (!replacement) {
            result.outcome = Outcome::Failed;
            break;
        }
        if (const auto *replaced = std::get_if<ListWriter::Replaced>(&*replacement)) {
            takeWritten(result, *replaced, std::move(*staged));
            break;
        }
        if (result.attempts >= plan.attempts) {
            result.outcome = Outcome::KeptChanging;
            break;
        }
        // The file as another program left it.
        read = Read{std::move(std::get<ListWriter::Changed>(*replacement).now), false};
    }
    if (result.outcome != Outcome::Failed)
        report(plan, result);
    return result;
}

ListRewrite::Read ListRewrite::readFirst(Result &result) const
{
    // The list's own bytes serve while the file is still the one they were
    // loaded from.
    Read read;
    const QByteArray *held = m_list.loadedFileBytes();
    read.snapshot = held ? FileSnapshot::read(m_list.listPath(), *held, m_list.loadedIdentity())
                         : FileSnapshot::read(m_list.listPath());
    read.sharesTable = held && read.snapshot.bytes().constData() == held->constData();
    result.fromTable = read.sharesTable;
    return read;
}

std::optional<ListRewrite::Staged> ListRewrite::stage(const Plan &plan, Read &read, ListWriter &writer,
                                                      Result &result)
{
    try {
        if (result.attempts == 1)
            read = readFirst(result);
        const bool asLoaded = read.snapshot.identity() == m_list.loadedIdentity();
        if (result.attempts == 1)
            result.firstReadAsLoaded = asLoaded;
        ListContent content(read.snapshot.bytes());
        if (!plan.compute(Old{read.snapshot.bytes(), asLoaded, result.attempts}, content)) {
            result.outcome = Outcome::Refused;
            return std::nullopt;
        }
        Staged staged{content.selectAfterwards(), stageWithSideWork(plan, content, read.sharesTable, writer)};
        m_desk.processEvents();
        return staged;
    } catch (const AppError &error) {
        fail(plan, error, whereAfterFailedReplacement(false, QString(), QString()));
    } catch (const std::bad_alloc &) {
        fail(plan, AppError::outOfMemory(), whereAfterFailedReplacement(false, QString(), QString()));
    }
    result.outcome = Outcome::Failed;
    return std::nullopt;
}

std::optional<QByteArray> ListRewrite::stageWithSideWork(const Plan &plan, const ListContent &content,
                                                         bool sharesTable, ListWriter &writer)
{
    // Beside the staging of the new list file, on a second thread for a big
    // list: the temp copy, and the new content in one buffer for the reload,
    // from which the next rewrite starts without reading the file again.
    // That buffer is made only where it adds no third copy of a big list to
    // the two in hand (the table and the bytes read); otherwise the reload
    // reads the file into the memory of the old items. Both are done before
    // anything is replaced.
    const qsizetype size = TextFile::totalSize(content.pieces());
    const bool joinHere =
        sharesTable || size < ListStore::bigListBytes || m_list.tableBytes() < ListStore::bigListBytes;
    std::optional<QByteArray> whole;
    const auto beside = [this, &plan, &content, &whole, joinHere] {
        if (!plan.copyKind.isEmpty())
            TextFile::overwrite(m_list.tempPath(), content.pieces(), m_list.listPath());
        if (!joinHere)
            return;
        try {
            whole = TextFile::joined(content.pieces());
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
    writer.stage(content.pieces());
    if (besideDone.valid())
        besideDone.get();
    else
        beside();
    return whole;
}

std::optional<ListWriter::Replacement> ListRewrite::replace(const Plan &plan, ListWriter &writer,
                                                            const FileSnapshot &read)
{
    try {
        return writer.replace(read);
    } catch (const ListWriteError &error) {
        const QString copyPath = plan.copyKind.isEmpty() ? QString() : m_list.tempPath();
        fail(plan, error, whereAfterFailedReplacement(error.newContentInPlace(), plan.copyKind, copyPath));
        return std::nullopt;
    }
}

void ListRewrite::takeWritten(Result &result, const ListWriter::Replaced &replaced, Staged staged)
{
    result.outcome = Outcome::Written;
    result.carriedOver = replaced.carriedOver;
    result.written = replaced.identity;
    result.selectAfterwards = staged.select;
    // The new content is in hand: the reload takes it instead of reading and
    // splitting the file again, unless the file is no longer what was just
    // put in place (lines carried over, or another program's change).
    if (!replaced.carriedOver && staged.whole) {
        const QByteArray whole = std::move(*staged.whole);
        result.newContent = ListFileContent{replaced.identity, ByteSlices{QByteArrayView(whole)}, QList<QByteArray>{whole}};
    }
}

void ListRewrite::report(const Plan &plan, const Result &result)
{
    if (result.outcome == Outcome::Written) {
        m_desk.processEvents();
        if (plan.written)
            plan.written();
    } else if (plan.leftAlone) {
        plan.leftAlone(result);
    }
}
