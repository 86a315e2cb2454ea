#pragma once

#include "filesnapshot.h"
#include "listcontent.h"
#include "listfilestate.h"
#include "listwriter.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class AppError;
class Desk;
class ErrorReport;
class ListStore;

// The one transaction for every rewrite of the current list file (an edit of
// items, a merge, a new order, the removal of blank lines). The caller gives
// only its computation: from the file's bytes to the new content, or a
// refusal that leaves the file alone. The transaction
//
// 1. holds the program not ready (AppReadyScope) until it has finished and
//    the list is reloaded (the store holds it, ListStore::rewrite()),
// 2. reads the list file (a snapshot that tells whether it is still the file
//    the list was loaded from),
// 3. runs the computation, stages the new content beside the list file and,
//    when the plan names a copy kind, writes it to the temp copy too; then
//    lets pending events run,
// 4. replaces the list file in one step (ListWriter): the file holds the
//    complete old or the complete new list at every moment. When another
//    program changed the file meanwhile (other than by appending lines), the
//    computation runs again on what the file holds now, up to `attempts`
//    times, and the file is then left alone,
// 5. reports a failure in one form: the error, its context and where the list
//    is now (the old list still whole, or the new one in place, and the temp
//    copy), then ends the program (`fatal`) or goes on when the user says OK,
// 6. tells the caller when the file was left alone, and returns the new
//    content, which the store takes for its reload (ListStore::rewrite()).
//
// The computation may run more than once; what it reports to the user
// (a cut text, say) it reports each time it runs.
class ListRewrite
{
public:
    // What the computation is given.
    struct Old
    {
        // The list file's bytes, as read now.
        const QByteArray &bytes;
        // The file is the one the list was loaded from, unchanged since.
        bool asLoaded;
        // 1, then 2 and on after another program changed the file meanwhile.
        int attempt;
    };
    // Fills `out` (built on the old bytes) and returns true, or returns false
    // to leave the file alone. May throw AppError or std::bad_alloc: the file
    // is then left alone and the failure reported.
    using Compute = std::function<bool(const Old &old, ListContent &out)>;

    enum class Outcome {
        // The new content replaced the list file.
        Written,
        // The computation refused: the file is as it was.
        Refused,
        // Another program kept changing the file: it is left as it was.
        KeptChanging,
        // A failure, reported with the fatal flag clear; the user said OK.
        Failed,
    };

    struct Result
    {
        Outcome outcome = Outcome::Refused;
        // How many times the computation ran.
        int attempts = 0;
        // The first read found the file the list was loaded from.
        bool firstReadAsLoaded = false;
        // The first attempt started from the list's own bytes instead of
        // reading the file.
        bool fromTable = false;
        // The file holds lines that another program appended meanwhile after
        // the new content.
        bool carriedOver = false;
        // Written: the new file as it was put in place.
        FileIdentity written;
        // Written: the item the computation chose for the reload to select.
        std::optional<qint16> selectAfterwards;
        // Written: the new content in one buffer, while the list file is just
        // what was put in place (nothing carried over) and the buffer could
        // be had without holding a big list a third time.
        std::optional<ListFileContent> newContent;
    };

    // How the list is reloaded after the rewrite.
    struct Reload
    {
        // The item to select (file order; -1 the newest), unless the
        // computation chose one (ListContent::selectAfterwards).
        qint16 select = 0;
        // Put the selected item on the clipboard too.
        bool copy = false;
        // Reload only when the file was rewritten.
        bool onlyIfWritten = false;
    };

    struct Plan
    {
        // The error context while reading, computing and staging.
        QString context;
        // The error context while the list file is replaced.
        QString replaceContext;
        // A failure ends the program after its report.
        bool fatal = true;
        // Not empty: the new content also goes to the temp copy, which the
        // failure report names "the <copyKind>".
        QString copyKind;
        // How many times the computation may run on a file that keeps changing.
        int attempts = ListWriter::redoAttempts;
        Compute compute;
        // Called before the reload when the file was left alone (Refused or KeptChanging).
        std::function<void(const Result &)> leftAlone;
        // Called right after the new content is in place, before the reload.
        std::function<void()> written;
        // Nothing: the list is not reloaded.
        std::optional<Reload> reload;
    };

    // The report of a failed rewrite (also of a computation that could not
    // start): `whereTheListIs` ends it.
    static void reportFailure(Desk &desk, const AppError &error, const QString &context,
                              const QString &whereTheListIs, bool fatal);

private:
    // Only the store runs a rewrite (ListStore::rewrite()), which takes the
    // new content and reloads the list after it.
    friend class ListStore;

    // The list file as one attempt read it.
    struct Read
    {
        FileSnapshot snapshot;
        // The snapshot's bytes are the list's own.
        bool sharesTable = false;
    };
    // One attempt's new content, staged beside the list file.
    struct Staged
    {
        std::optional<qint16> select;
        std::optional<QByteArray> whole;
    };

    ListRewrite(const ListStore &list, Desk &desk, ErrorReport &errors);

    // Stage, replace or redo, report; the reload is the store's. A fatal
    // failure does not return.
    Result run(const Plan &plan);
    Read readFirst(Result &result) const;
    // Nothing when the computation refused or a failure was reported
    // (result.outcome tells which).
    std::optional<Staged> stage(const Plan &plan, Read &read, ListWriter &writer, Result &result);
    std::optional<QByteArray> stageWithSideWork(const Plan &plan, const ListContent &content, bool sharesTable,
                                                ListWriter &writer);
    // Nothing when a failure was reported.
    std::optional<ListWriter::Replacement> replace(const Plan &plan, ListWriter &writer, const FileSnapshot &read);
    static void takeWritten(Result &result, const ListWriter::Replaced &replaced, Staged staged);
    void report(const Plan &plan, const Result &result);
    void fail(const Plan &plan, const AppError &error, const QString &whereTheListIs);

    const ListStore &m_list;
    Desk &m_desk;
    ErrorReport &m_errors;
};
