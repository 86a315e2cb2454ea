#include "conflictcopies.h"

#include "apperror.h"
#include "conflictmerge.h"
#include "conflictnames.h"
#include "errorreport.h"
#include "feedback.h"
#include "fileidentity.h"
#include "filesnapshot.h"
#include "listcontent.h"
#include "listrewrite.h"
#include "liststore.h"
#include "listwriter.h"
#include "product.h"

#include <QDir>
#include <QFile>

#include <new>

#include <unistd.h>

namespace {

const QString context = QStringLiteral("mergeConflictCopy");

// A copy that neither the user nor the folder's owner (whose sync engine
// makes the copies) owns was put there by someone else: its items are not
// taken into the user's list.
AppError foreignCopy(const QString &path)
{
    return AppError(70, QStringLiteral("Permission denied (%1 belongs to another user: it is not merged)").arg(path));
}

QString keyOf(const QString &name, const FileIdentity &id)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(name).arg(id.inode).arg(id.size).arg(id.mtimeNs).arg(id.ctimeNs);
}

} // namespace

ConflictCopies::ConflictCopies(ErrorReport &errors, Desk &desk, Feedback &feedback, ListStore &list)
    : m_errors(errors), m_desk(desk), m_feedback(feedback), m_list(list)
{
}

ConflictCopies::Outcome ConflictCopies::mergeAll(const QString &folder)
{
    Outcome outcome;
    // By name: the engines put the date in it, so older copies go first.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name);
    quint32 folderOwner = 0;
    try {
        folderOwner = FileIdentity::of(folder).owner;
    } catch (const AppError &) {
        folderOwner = quint32(::geteuid());
    }
    for (const QString &name : names) {
        const int list = ConflictNames::listOfConflictCopy(name);
        if (list == 0)
            continue;
        const QString copyPath = folder + name;
        const QString listPath = folder + Product::productName() + QString::number(list) + QStringLiteral(".txt");
        const bool shown = listPath == m_list.listPath();
        QString key;
        try {
            const FileIdentity copy = FileIdentity::of(copyPath);
            key = keyOf(name, copy);
            if (!copy.exists || m_leftAlone.contains(key) || !FileIdentity::of(listPath).exists)
                continue;
            m_errors.setErrorContext(context);
            // The size that counts is the one of the file opened, and no more
            // than the largest copy is read, however it grows.
            const FileSnapshot read = FileSnapshot::readAtMost(copyPath, largestCopy);
            if (read.identity().owner != quint32(::geteuid()) && read.identity().owner != folderOwner)
                throw foreignCopy(copyPath);
            if (read.identity().size > largestCopy) {
                m_leftAlone.insert(key);
                if (shown)
                    ++outcome.tooLarge;
                continue;
            }
            if (!shown) {
                mergeIntoStored(copyPath, read, listPath);
                continue;
            }
            int added = 0;
            if (mergeIntoShown(copyPath, read, added)) {
                ++outcome.copies;
                outcome.added += added;
            } else {
                m_leftAlone.insert(key);
            }
        } catch (const AppError &error) {
            m_leftAlone.insert(key);
            m_errors.setErrorContext(context);
            m_errors.reportListFileError(error);
        } catch (const std::bad_alloc &) {
            m_leftAlone.insert(key);
            m_errors.setErrorContext(context);
            m_errors.reportListFileError(AppError::outOfMemory());
        }
    }
    return outcome;
}

bool ConflictCopies::mergeIntoShown(const QString &copyPath, const FileSnapshot &copy, int &added)
{
    m_errors.setErrorContext(context);
    ListRewrite::Plan plan;
    plan.context = context;
    plan.replaceContext = context;
    plan.fatal = false;
    plan.compute = [&](const ListRewrite::Old &old, ListContent &out) {
        ConflictMerge::Result merged = ConflictMerge::merge(old.bytes, copy.bytes());
        added = merged.added;
        if (merged.added == 0)
            return false;
        out.raw(std::move(merged.content));
        return true;
    };
    plan.written = [&] { m_feedback.setStatus(QStringLiteral("merged %1 from a conflict copy").arg(added)); };
    plan.reload = ListRewrite::Reload{m_list.currentItem(), false, true};
    const ListRewrite::Result result = m_list.rewrite(plan);
    switch (result.outcome) {
    case ListRewrite::Outcome::Written:
        break;
    case ListRewrite::Outcome::Refused:
        // The list holds every item of the copy already.
        m_feedback.setStatus(QStringLiteral("merged 0 from a conflict copy"));
        break;
    case ListRewrite::Outcome::KeptChanging:
    case ListRewrite::Outcome::Failed:
        return false;
    }
    removeIfUnchanged(copyPath, copy.identity());
    return true;
}

bool ConflictCopies::mergeIntoStored(const QString &copyPath, const FileSnapshot &copy, const QString &listPath)
{
    m_errors.setErrorContext(context);
    FileSnapshot list = FileSnapshot::read(listPath);
    ListWriter writer(listPath);
    for (int attempt = 1;; ++attempt) {
        const ConflictMerge::Result merged = ConflictMerge::merge(list.bytes(), copy.bytes());
        if (merged.added == 0)
            break;
        // Another program that changed the list meanwhile: merge into what it holds now.
        ListWriter::Replacement replacement = writer.replace(list, merged.content);
        auto *changed = std::get_if<ListWriter::Changed>(&replacement);
        if (!changed)
            break;
        if (attempt == ListWriter::redoAttempts)
            return false;
        list = std::move(changed->now);
    }
    removeIfUnchanged(copyPath, copy.identity());
    return true;
}

void ConflictCopies::removeIfUnchanged(const QString &copyPath, const FileIdentity &read)
{
    // The merged list is on the disk: the copy may go, unless the engine put
    // a new copy under its name meanwhile, which the next look merges.
    if (FileIdentity::of(copyPath) == read)
        QFile::remove(copyPath);
}
