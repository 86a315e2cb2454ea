#include "liststore.h"

#include "apperror.h"
#include "appreadyscope.h"
#include "backgroundcopy.h"
#include "clipboard.h"
#include "desk.h"
#include "errorreport.h"
#include "feedback.h"
#include "filesnapshot.h"
#include "folders.h"
#include "guarded.h"
#include "listcontent.h"
#include "listfilegrace.h"
#include "listfile.h"
#include "listrewrite.h"
#include "listselection.h"
#include "listwriter.h"
#include "product.h"
#include "rewritecontent.h"
#include "rewritereport.h"
#include "stagedfile.h"
#include "textfile.h"
#include "textrules.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
const QByteArray sampleItem("   <> sample <>");
} // namespace

ListStore::ListStore(const Folders &folders, ListSelection &lists, FileAttributes &files, Clipboard &clipboard,
                     Desk &desk, ErrorReport &errors, Feedback &feedback, ListFileGrace &grace)
    : m_folders(folders),
      m_lists(lists),
      m_files(files),
      m_clipboard(clipboard),
      m_desk(desk),
      m_errors(errors),
      m_feedback(feedback),
      m_grace(grace)
{
}

QString ListStore::item(int index) const
{
    return m_table.text(index);
}

int ListStore::rowOfIndex(int index) const
{
    return m_invertOrder ? count() - 1 - index : index;
}

int ListStore::indexOfRow(int row) const
{
    return m_invertOrder ? count() - 1 - row : row;
}

void ListStore::recordSelection(int row)
{
    if (row < 0 || row >= count())
        return;
    m_currentItem = qint16(indexOfRow(row));
    m_feedback.setItemNumberLabel(QStringLiteral(" %1").arg(m_currentItem + 1));
    if (row != m_selectedRow) {
        m_selectedRow = row;
        emit selectionChanged(row);
    }
}

void ListStore::selectByProgram(int row)
{
    // A selection made by the program only records itself; it never copies.
    recordSelection(row);
}

void ListStore::setInvertOrder(bool invert)
{
    if (invert == m_invertOrder)
        return;
    m_invertOrder = invert;
    emit invertOrderChanged(invert);
}

void ListStore::listProcess(qint16 index, ListOp op)
{
    switch (op) {
    case ListOp::CopyToClipboard:
        copySelected();
        break;
    case ListOp::LoadAndCopy:
        reloadAndCopy(index);
        break;
    default:
        // Load, and any value outside the named operations.
        reload(index);
        break;
    }
}

void ListStore::reload(qint16 select)
{
    m_errors.setErrorContext(QStringLiteral("listProcess"));
    guarded(m_errors, true, [&] {
        checkRequested(select);
        const bool blankSeen = installWhenThere();
        pickCurrent(select);
        showLoaded(blankSeen);
    });
}

void ListStore::reloadAndCopy(qint16 select)
{
    m_errors.setErrorContext(QStringLiteral("listProcess"));
    guarded(m_errors, true, [&] {
        checkRequested(select);
        const bool blankSeen = installWhenThere();
        pickCurrent(select);
        copyCurrent();
        showLoaded(blankSeen);
    });
}

bool ListStore::waitForListFile()
{
    return m_grace.waitFor(m_listPath);
}

bool ListStore::installWhenThere()
{
    waitForListFile();
    try {
        return install(sourceToLoad());
    } catch (const AppError &error) {
        // Gone between the look and the read: read again when it is back.
        if (error.number() != AppError::fileNotFound().number() || !waitForListFile())
            throw;
        return install(sourceToLoad());
    }
}

void ListStore::copySelected()
{
    m_errors.setErrorContext(QStringLiteral("listProcess"));
    guarded(m_errors, true, [&] { copyToClipboard(); });
}

ClipboardComparison ListStore::compareClipboard()
{
    m_errors.setErrorContext(QStringLiteral("listProcess"));
    ClipboardComparison result;
    guarded(m_errors, true, [&] { result = comparison(); });
    return result;
}

QString ListStore::fetchItem(qint16 index)
{
    m_errors.setErrorContext(QStringLiteral("listProcess"));
    QString text;
    guarded(m_errors, true, [&] {
        if (index < 0 || index >= tableSlots)
            throw AppError::subscriptOutOfRange();
        text = item(index);
    });
    return text;
}

bool ListStore::reloadIfPresent(qint16 index, const std::function<void()> &whenRead)
{
    m_errors.setErrorContext(QStringLiteral("listProcess"));
    bool present = true;
    guarded(m_errors, true, [&] {
        checkRequested(index);
        std::optional<Source> source = sourceIfPresent();
        present = source.has_value();
        if (!source)
            return;
        if (whenRead)
            whenRead();
        const bool blankSeen = install(std::move(*source));
        pickCurrent(index);
        showLoaded(blankSeen);
    });
    return present;
}

void ListStore::checkRequested(qint16 requested)
{
    if (requested < -1)
        throw AppError::subscriptOutOfRange();
}

ListStore::Source ListStore::sourceToLoad()
{
    Source source;
    source.fileTime = m_files.modificationTime(m_listPath);
    source.now = FileIdentity::of(m_listPath);
    takeKnownBytes(source);
    return source;
}

std::optional<ListStore::Source> ListStore::sourceIfPresent()
{
    const auto missing = [](const AppError &error) { return error.number() == AppError::fileNotFound().number(); };
    Source source;
    try {
        source.fileTime = m_files.modificationTime(m_listPath);
        source.now = FileIdentity::of(m_listPath);
    } catch (const AppError &error) {
        if (missing(error))
            return std::nullopt;
        throw;
    }
    if (!source.now.exists)
        return std::nullopt;
    takeKnownBytes(source);
    // A file that may be gone for a moment (another program replacing it)
    // is read before the list lets go of its items, so that they stay.
    if (source.kind == LoadSource::File) {
        try {
            source.read = FileSnapshot::read(m_listPath);
        } catch (const AppError &error) {
            if (missing(error))
                return std::nullopt;
            throw;
        }
    }
    return source;
}

void ListStore::takeKnownBytes(Source &source) const
{
    // What the program itself just wrote or appended is in hand; the file's
    // identity tells that nobody changed it since.
    if (const ListFileContent *written = m_file.writtenContent(source.now)) {
        source.kind = LoadSource::Written;
        source.written = *written;
        return;
    }
    if (!m_file.onlyAppendedTo(source.now) || m_table.hiddenLines())
        return;
    try {
        FileSnapshot tail = FileSnapshot::readFrom(m_listPath, m_file.loadedIdentity().size);
        if (tail.identity() == source.now) {
            source.kind = LoadSource::Tail;
            source.read = std::move(tail);
        }
    } catch (const AppError &) {
        // The whole file is read instead, and its failure reported.
    }
}

bool ListStore::install(Source source)
{
    emit itemsAboutToReset();
    // A failed read leaves an empty list on the screen, never one whose
    // rows are about to change.
    bool filled = false;
    const auto shownAnyway = qScopeGuard([&] {
        if (filled)
            return;
        m_table.clear();
        m_file.loadFailed();
        m_selectedRow = -1;
        emit itemsReset();
    });

    if (source.kind == LoadSource::Tail && !m_table.appendTail(source.read.bytes())) {
        source.kind = LoadSource::File;
        source.read = FileSnapshot();
    }
    FileIdentity loaded = source.now;
    if (source.kind == LoadSource::Written) {
        m_table.load(source.written.pieces, source.written.owners);
    } else if (source.kind == LoadSource::File) {
        // The old items go before the new ones come, so that a list is never
        // held twice; their memory takes the new ones.
        if (!source.read.identity().exists)
            source.read = FileSnapshot::read(m_listPath, m_table.takeBuffer());
        loaded = source.read.identity();
        m_table.load(source.read.takeBytes());
    }
    filled = true;

    m_file.loaded(loaded);
    m_lastLoadSource = source.kind;
    m_selectedRow = -1;
    m_listFileTime = source.fileTime;
    m_feedback.setItemNumberLabel(QString());
    emit itemsReset();
    return m_table.blankSeen();
}

void ListStore::pickCurrent(qint16 requested)
{
    const int n = count();
    if (n == 0)
        m_currentItem = 0;
    else if (requested >= n)
        m_currentItem = qint16(m_invertOrder ? n - 1 : 0);
    else if (requested == -1)
        m_currentItem = qint16(n - 1);
    else
        m_currentItem = requested;
}

void ListStore::copyCurrent()
{
    if (count() == 0)
        return;
    m_clipboard.clear();
    m_clipboard.setText(item(m_currentItem));
}

void ListStore::showLoaded(bool blankSeen)
{
    const int n = count();
    if (n == 0)
        emit selectionChanged(-1);
    else
        selectByProgram(rowOfIndex(m_currentItem));
    m_feedback.setTitle();
    if (blankSeen && n > 0)
        file_cleanse();
}

ClipboardComparison ListStore::comparison() const
{
    ClipboardComparison result;
    if (m_selectedRow < 0)
        return result;
    result.selectedText = item(m_currentItem);
    if (result.selectedText.isEmpty())
        return result;
    result.itemPresent = true;
    // Line breaks on the clipboard compare as the spaces an item holds instead.
    m_errors.setErrorContext(QStringLiteral("filterCRLF"));
    const QString clip = m_clipboard.text();
    // Filtering makes at most three characters one and cuts at the item
    // length: a clipboard text far longer than the item cannot match it.
    if (result.selectedText.size() < std::min(clip.size() / 3, TextRules::itemLengthLimit - 1))
        return result;
    result.clipboardMatches = TextRules::filterCRLF(clip).text == result.selectedText;
    return result;
}

void ListStore::copyToClipboard()
{
    if (m_selectedRow < 0)
        return;
    m_clipboard.clear();
    m_clipboard.setText(item(m_currentItem));
    m_feedback.setTitle();
}

void ListStore::writeInOrder(const QList<qint16> &order)
{
    m_errors.setErrorContext(QStringLiteral("listProcess"));
    const QString context = QStringLiteral("Sort-Write");
    ListRewrite::Plan plan;
    plan.context = context;
    plan.replaceContext = context;
    // The new order is of the items as they were loaded; written over a file
    // that another program changed since, it would undo that change.
    plan.attempts = 1;
    plan.compute = [&](const ListRewrite::Old &old, ListContent &out) {
        if (!old.asLoaded)
            return false;
        const qint16 newCurrent =
            RewriteContent::inOrder(old.bytes, maxItems, m_table, order, m_currentItem, out);
        out.selectAfterwards(newCurrent);
        return true;
    };
    plan.leftAlone = [this](const ListRewrite::Result &) {
        m_desk.messageBox(QStringLiteral("Sort-Write\nThe list file was changed by another program "
                                         "since it was loaded: the new order was not written."),
                          MessageButtons::Ok, Product::programTitle(), false);
    };
    plan.reload = ListRewrite::Reload{m_currentItem};
    rewrite(plan);
}

ListRewrite::Result ListStore::rewrite(const ListRewrite::Plan &plan)
{
    // A list file gone for a moment is rewritten once it is back.
    waitForListFile();
    ListRewrite::Plan watched = plan;
    std::function<void(const FileIdentity &)> whenWritten;
    if (m_rewriteWatch) {
        watched.compute = [&](const ListRewrite::Old &old, ListContent &out) {
            const bool computed = plan.compute(old, out);
            whenWritten = computed ? m_rewriteWatch(old.bytes, out.pieces()) : nullptr;
            return computed;
        };
    }
    // Not ready until the list is rebuilt from the new content too.
    const AppReadyScope notReady(m_errors);
    ListRewrite::Result result = ListRewrite(*this, m_desk, m_errors).run(watched);
    if (result.outcome == ListRewrite::Outcome::Written && whenWritten)
        whenWritten(result.written);
    if (result.newContent) {
        m_file.wrote(std::move(*result.newContent));
        result.newContent.reset();
    }
    const bool written = result.outcome == ListRewrite::Outcome::Written;
    if (result.outcome == ListRewrite::Outcome::Failed || !plan.reload || (!written && plan.reload->onlyIfWritten))
        return result;
    const qint16 select = (written ? result.selectAfterwards : std::nullopt).value_or(plan.reload->select);
    if (plan.reload->copy)
        reloadAndCopy(select);
    else
        reload(select);
    return result;
}

void ListStore::openListFiles()
{
    int n = m_lists.selectorPosition() + 1;
    if (n < 1 || n > ListSelection::listCount) {
        n = 1;
        m_lists.setListNumber(0);
    }
    const QString number = QString::number(n);
    const QString shortName = Product::productName() + number + QStringLiteral(".txt");
    if (m_feedback.status() != m_folders.appDir())
        m_feedback.setStatus(shortName);
    m_listPath = m_folders.appDir() + shortName;
    m_backupPath = m_folders.tempDir() + Product::productName() + number + QStringLiteral(".bak");
    m_tempPath = m_folders.tempDir() + Product::productName() + number + QStringLiteral(".tmp");
    m_helpPath = m_folders.dataDir() + QStringLiteral("Help.txt");

    guarded(m_errors, true, [&] {
        // What a killed program left unfinished is finished or undone first,
        // so that the backup copy below is made of a complete list.
        const ListRecovery recovered = ListWriter(m_listPath).recover();
        if (recovered.any())
            m_feedback.setStatus(recovered.statusText());
        if (!m_files.exists(m_listPath)) {
            createSample();
            return;
        }
        m_listFileTime = m_files.modificationTime(m_listPath);
        makeBackup();
    });
}

bool ListStore::writeBackup(const FileSnapshot &source, const QByteArray *converted)
{
    // The backup is not flushed: it is a copy of the list as it is now, and
    // the list file itself stays whole on the disk, so a power cut that tears
    // the fresh backup takes nothing the list file does not still hold.
    // Flushing would make every opening wait for the disk to write the whole
    // list again.
    StagedFile staged(m_backupPath);
    staged.setPermissionsFrom(m_listPath);
    if (converted) {
        staged.write(*converted);
    } else {
        staged.copy(source.descriptor(), source.identity().size);
        // A file changed while it was copied may have given the copy some
        // old and some new bytes; the bytes read are whole.
        if (FileIdentity::ofDescriptor(source.descriptor()) != source.identity())
            return false;
    }
    staged.commitUnflushed();
    return true;
}

bool ListStore::lookThroughForBackup()
{
    FileSnapshot opened = FileSnapshot::open(m_listPath);
    const qint64 size = opened.identity().size;
    if (size == 0)
        return false;
    // The kernel copies the file while it is looked through; the copy is
    // thrown away when the file is not in backup form after all.
    BackgroundCopy copying(m_backupPath, m_listPath, opened.descriptor(), opened.identity());
    ListFile::JoinedCheck check;
    QByteArray piece;
    constexpr qint64 pieceBytes = 1 << 20;
    for (qint64 at = 0; at < size; at += piece.size()) {
        TextFile::readRange(opened.descriptor(), at, qMin(pieceBytes, size - at), piece);
        if (piece.isEmpty())
            break;
        check.feed(piece);
    }
    if (!check.joined() || FileIdentity::ofDescriptor(opened.descriptor()) != opened.identity())
        return false;
    try {
        if (!copying.finish())
            return false;
        copying.commitUnflushed();
    } catch (const AppError &error) {
        if (error.number() == AppError::pathNotFound().number())
            throw;
        reportBackupFailure(error);
    }
    m_desk.processEvents();
    return true;
}

void ListStore::makeBackup()
{
    StagedFile::removeLeftovers(m_backupPath);
    // With a big list in hand already (the same list opened again, or the one
    // shown before a switch), a file in backup form is only looked through
    // here, a piece at a time, and copied by the kernel; the load that follows
    // reads it into the memory of the items it replaces, so the old and the
    // new list are never held together.
    if (m_table.heldBytes() >= bigListBytes && lookThroughForBackup())
        return;
    FileSnapshot snapshot = FileSnapshot::open(m_listPath);
    const FileIdentity opened = snapshot.identity();
    // A big list is copied by the kernel while it is read, as if it were in
    // backup form: the copy is thrown away when it is not.
    std::optional<BackgroundCopy> copying;
    if (opened.size >= bigListBytes)
        copying.emplace(m_backupPath, m_listPath, snapshot.descriptor(), opened);
    snapshot.readOpenedFile();
    // The backup holds the list's lines joined by CR LF; a file that holds
    // them so already (as every writer of the program leaves it) is copied
    // as it is, by the kernel, without passing through the program.
    const bool joined = ListFile::isJoined(snapshot.bytes());
    const QByteArray backup = joined ? snapshot.bytes() : ListFile::joinLines(ListFile::splitLines(snapshot.bytes()));
    // An empty list never replaces a backup that holds items: after a crash
    // of an older build the backup may be the only complete copy left.
    if (backup.isEmpty() && FileIdentity::of(m_backupPath).size > 0) {
        m_desk.processEvents();
        return;
    }
    try {
        // The copy made meanwhile holds the bytes read when neither saw the
        // file change.
        if (copying && copying->finish() && joined && snapshot.identity() == opened)
            copying->commitUnflushed();
        else if (!writeBackup(snapshot, joined && snapshot.descriptor() >= 0 ? nullptr : &backup))
            writeBackup(snapshot, &backup);
    } catch (const AppError &error) {
        // A temp folder that does not exist is fatal; a full or read-only one
        // only costs the fresh backup, and the program goes on.
        if (error.number() == AppError::pathNotFound().number())
            throw;
        reportBackupFailure(error);
    }
    // The load that follows the opening takes the bytes read here, unless
    // the file changes meanwhile.
    const QByteArray bytes = snapshot.takeBytes();
    m_file.wrote(ListFileContent{snapshot.identity(), ByteSlices{QByteArrayView(bytes)}, QList<QByteArray>{bytes}});
    m_desk.processEvents();
}

void ListStore::reportBackupFailure(const AppError &error)
{
    const QString where = QStringLiteral("The backup copy could not be written:\n%1\n"
                                         "The list file is unchanged; the program goes on without a fresh backup.")
                              .arg(m_backupPath);
    m_desk.messageBox(rewriteFailureText(error, QStringLiteral("openListFiles"), where), MessageButtons::Ok,
                      Product::programTitle(), true);
}

void ListStore::createSample()
{
    StagedFile::replace(m_listPath, sampleItem);
    m_desk.processEvents();
    m_listFileTime = m_files.modificationTime(m_listPath);
}

void ListStore::file_cleanse()
{
    m_feedback.setStatus(QStringLiteral("cleansed"));
    m_file.cleansing();

    ListRewrite::Plan plan;
    plan.context = QStringLiteral("file_cleanse");
    plan.replaceContext = QStringLiteral("FileCleanse(copyback)");
    plan.fatal = false;
    plan.copyKind = QStringLiteral("cleansed list");
    plan.compute = [](const ListRewrite::Old &old, ListContent &out) {
        RewriteContent::withoutBlankLines(old.bytes, out);
        return true;
    };
    const ListRewrite::Result result = rewrite(plan);

    // The table stays valid only while the file holds nothing it was not
    // loaded from; otherwise listFileTime is left behind, so the timer reloads.
    if (result.outcome == ListRewrite::Outcome::Written && result.firstReadAsLoaded && result.attempts == 1
        && !result.carriedOver) {
        guarded(m_errors, false, [&] {
            m_listFileTime = m_files.modificationTime(m_listPath);
            m_file.cleansedAs(FileIdentity::of(m_listPath));
        });
    }
}
