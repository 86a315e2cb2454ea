#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "fileattributes.h"
#include "fileidentity.h"
#include "filesnapshot.h"
#include "listfilestate.h"
#include "listitems.h"
#include "listrewrite.h"
#include "textfile.h"

#include <optional>

class AppError;
class Clipboard;
class Desk;
class ErrorReport;
class Feedback;
class Folders;
class ListFileGrace;
class ListSelection;

// The operations of `listProcess` that act on the list; any other value acts
// as Load. CompareClipboard and FetchItem return their results: see
// compareClipboard() and fetchItem(); WriteList is writeInOrder().
enum class ListOp {
    LoadAndCopy,
    Load,
    CopyToClipboard,
};

// What CompareClipboard finds.
struct ClipboardComparison
{
    // A row is selected and its item is not empty.
    bool itemPresent = false;
    // The clipboard text, its line breaks as spaces, equals the selected item.
    bool clipboardMatches = false;
    // The selected item's text; empty when no row is selected.
    QString selectedText;
};

// The current list in memory (the item table, mirrored by the list on screen),
// its list file and companions.
class ListStore : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxItems = 1000;
    // From this size on a list is big: an opening with it in hand does not
    // hold a list twice, and a rewrite does its side work on a second thread.
    static constexpr qint64 bigListBytes = 4 * 1024 * 1024;
    static constexpr int tableSlots = 1001;

    // The current list's files are those of the selector's position in `lists`.
    // A list file gone for a moment is looked for again within `grace`.
    ListStore(const Folders &folders, ListSelection &lists, FileAttributes &files, Clipboard &clipboard,
              Desk &desk, ErrorReport &errors, Feedback &feedback, ListFileGrace &grace);

    // Load: rebuilds the table from the list file and selects `select` (file
    // order; -1 the newest, the count or more the top row of the display),
    // refreshes the title and cleanses blank lines. A list file gone for a
    // moment (a sync engine replacing it) is waited for within the grace. A
    // failure is fatal.
    void reload(qint16 select);
    // LoadAndCopy: the same, and the selected item goes to the clipboard.
    void reloadAndCopy(qint16 select);
    // CopyToClipboard: the selected item's text to the clipboard, and the
    // title refreshed; nothing when no row is selected. A failure is fatal.
    void copySelected();
    // Runs the rewrite `plan` of the list file, takes its new content for
    // the reload it asks for and reloads the list (not after a failure).
    ListRewrite::Result rewrite(const ListRewrite::Plan &plan);
    // WriteList: rewrites the list file with the items in `order` (output
    // position to table slot; -1 marks no item), then reloads it with the
    // same item selected. A file that another program changed since the
    // list was loaded is left alone, and the user told. A failure is fatal.
    void writeInOrder(const QList<qint16> &order);
    // The entry point the other operations name: `index` is read once,
    // before `currentItem` changes.
    void listProcess(qint16 index, ListOp op);
    // Load for the timer: the list file is read first and `whenRead` runs
    // before the table is rebuilt. False, with nothing changed and nothing
    // reported, when the file is not there (a sync engine replacing it);
    // any other failure is fatal as for Load.
    bool reloadIfPresent(qint16 index, const std::function<void()> &whenRead);
    // CompareClipboard: the selected item against the clipboard text.
    ClipboardComparison compareClipboard();
    // FetchItem: the text of table slot `index`, the empty text beyond the
    // items; a slot outside 0..1000 is a fatal error.
    QString fetchItem(qint16 index);

    // Waits, letting no event run, while the list file is gone within the
    // grace; whether it is there.
    bool waitForListFile();

    // Builds the current list's paths, refreshes its backup copy and creates
    // a missing list file with the sample item. Does not load the list.
    void openListFiles();
    // Rewrites the list file without its blank lines.
    void file_cleanse();

    // The item table: slots 0..count-1 hold the items in file order; every
    // other slot up to 1000 reads as the empty text.
    int count() const { return m_table.count(); }
    // An item's text, decoded from the file's bytes when asked for.
    QString item(int index) const;
    // An item's first `length` characters at most (a row of the list shows
    // no more), never half a surrogate pair; the rest is not decoded.
    QString itemPrefix(int index, qsizetype length) const { return m_table.prefix(index, length); }
    // An item's bytes as the list file holds them, and whether they were
    // read as Latin-1: a rewrite writes them back byte for byte.
    QByteArrayView itemBytes(int index) const { return m_table.bytes(index); }
    bool itemIsLatin1(int index) const { return m_table.isLatin1(index); }

    // The program appended to the list file itself: `before` is the file's
    // identity just before the append, `after` just after. When `before` is
    // the file as loaded, the next load reads only what was appended, as long
    // as the file is then still `after`.
    void noteAppended(const FileIdentity &before, const FileIdentity &after) { m_file.appended(before, after); }
    // Whoever keeps track of what the program's rewrites take out of the
    // list: shown each new content computed from `before`, it returns what to
    // do once that content is written as the file `written` (nothing when
    // it has no interest).
    using RewriteWatch = std::function<std::function<void(const FileIdentity &written)>(
        QByteArrayView before, const ByteSlices &after)>;
    void setRewriteWatch(RewriteWatch watch) { m_rewriteWatch = std::move(watch); }
    // The row of `List1` showing table slot `index`, and back.
    int rowOfIndex(int index) const;
    int indexOfRow(int row) const;

    qint16 currentItem() const { return m_currentItem; }
    void setCurrentItem(qint16 index) { m_currentItem = index; }
    // The selected row of `List1`, -1 when none.
    int selectedRow() const { return m_selectedRow; }
    // A row selected by the user (mouse or keys): records the selection the
    // way the list's click does before it acts.
    void recordSelection(int row);

    bool invertOrder() const { return m_invertOrder; }
    void setInvertOrder(bool invert);

    // The item to select when the first list loads; -1 the newest.
    qint16 startItem() const { return m_startItem; }
    void setStartItem(qint16 index) { m_startItem = index; }

    FileTime listFileTime() const { return m_listFileTime; }
    // Whether the file held, at the last load, lines after those the table
    // was loaded from: an item appended now would not be shown.
    bool fileHoldsHiddenLines() const { return m_table.hiddenLines(); }
    // Whether the loaded file's last line is ended by a line end (as another
    // program's editor leaves it), so an appended item needs none in front.
    bool fileEndsWithLineEnd() const { return m_table.lastLineEnded(); }
    const QString &listPath() const { return m_listPath; }
    const QString &backupPath() const { return m_backupPath; }
    const QString &tempPath() const { return m_tempPath; }
    const QString &helpPath() const { return m_helpPath; }
    // The list file as the table was loaded from it (or cleansed it since).
    const FileIdentity &loadedIdentity() const { return m_file.loadedIdentity(); }
    // The list file's bytes at loadedIdentity() in one buffer, when the table
    // holds them so (a rewrite then need not read the file again); nullptr
    // otherwise.
    const QByteArray *loadedFileBytes() const { return m_file.holdsFileBytes() ? m_table.wholeBytes() : nullptr; }
    // The bytes the table keeps in memory.
    qint64 tableBytes() const { return m_table.heldBytes(); }
    // Where the last load took the file's bytes from: a read of the whole
    // file, the content the program itself had just written, or the bytes
    // appended since the load before.
    enum class LoadSource { File, Written, Tail };
    LoadSource lastLoadSource() const { return m_lastLoadSource; }

signals:
    // The table is about to be rebuilt, and was rebuilt: the list shows other rows now.
    void itemsAboutToReset();
    void itemsReset();
    void selectionChanged(int row);
    void invertOrderChanged(bool invert);

private:
    // A load: a look at the file chooses where its bytes come from
    // (sourceToLoad(), or sourceIfPresent() for a file that may be gone for a
    // moment), the table takes them (install()), the item to select is chosen
    // (pickCurrent()), perhaps copied, and shown (showLoaded()).
    struct Source
    {
        FileTime fileTime = 0;
        // The list file as looked at.
        FileIdentity now;
        LoadSource kind = LoadSource::File;
        // Written: the content the program itself wrote or read.
        ListFileContent written;
        // Tail: the bytes after the table's. File: the whole file when it is
        // read already; otherwise install() reads it.
        FileSnapshot read;
    };
    static void checkRequested(qint16 requested);
    Source sourceToLoad();
    // Nothing, with nothing changed, when the list file is not there.
    std::optional<Source> sourceIfPresent();
    // What the program knows of the file `source.now` already, taken for it.
    void takeKnownBytes(Source &source) const;
    // Returns whether the file held blank lines.
    bool install(Source source);
    // install(sourceToLoad()) once the list file is there within the grace.
    bool installWhenThere();
    void pickCurrent(qint16 requested);
    void copyCurrent();
    void showLoaded(bool blankSeen);
    ClipboardComparison comparison() const;
    void copyToClipboard();
    void selectByProgram(int row);
    void makeBackup();
    // The backup made from a look through the list file in pieces; false,
    // with nothing done, when the file is not in backup form or changed.
    bool lookThroughForBackup();
    // Writes the backup copy: `converted`, or else a kernel copy of the open
    // `source`, which must not have changed (false when it did). Throws AppError.
    bool writeBackup(const FileSnapshot &source, const QByteArray *converted);
    void reportBackupFailure(const AppError &error);
    void createSample();

    const Folders &m_folders;
    ListSelection &m_lists;
    FileAttributes &m_files;
    Clipboard &m_clipboard;
    Desk &m_desk;
    ErrorReport &m_errors;
    Feedback &m_feedback;
    ListFileGrace &m_grace;
    RewriteWatch m_rewriteWatch;
    ListItems m_table{maxItems};
    qint16 m_currentItem = 0;
    int m_selectedRow = -1;
    qint16 m_startItem = -1;
    bool m_invertOrder = false;
    FileTime m_listFileTime = 0;
    ListFileState m_file;
    LoadSource m_lastLoadSource = LoadSource::File;
    QString m_listPath;
    QString m_backupPath;
    QString m_tempPath;
    QString m_helpPath;
};
