#include "liststore.h"

#include "apperror.h"
#include "clipboard.h"
#include "desk.h"
#include "feedback.h"
#include "folders.h"
#include "guarded.h"
#include "listfile.h"
#include "listselection.h"
#include "product.h"
#include "textfile.h"
#include "textrules.h"

namespace {
const QString emptyText;
const QByteArray sampleItem("   <> sample <>");
} // namespace

ListStore::ListStore(const Folders &folders, ListSelection &lists, FileAttributes &files, Clipboard &clipboard,
                     Desk &desk, ErrorReport &errors, Feedback &feedback)
    : m_folders(folders),
      m_lists(lists),
      m_files(files),
      m_clipboard(clipboard),
      m_desk(desk),
      m_errors(errors),
      m_feedback(feedback),
      m_writeOrder(tableSlots, qint16(-1))
{
}

const QString &ListStore::item(int index) const
{
    return (index >= 0 && index < m_items.size()) ? m_items.at(index) : emptyText;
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
    m_errors.setErrorContext(QStringLiteral("listProcess"));
    guarded(m_errors, true, [&] {
        switch (op) {
        case ListOp::CopyToClipboard:
            copyToClipboard();
            break;
        case ListOp::WriteList:
            writeList();
            break;
        default:
            // Load, LoadAndCopy, and any value outside the named operations.
            load(index, op == ListOp::LoadAndCopy);
            break;
        }
    });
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

void ListStore::load(qint16 requested, bool copy)
{
    if (requested < -1)
        throw AppError::subscriptOutOfRange();

    const FileTime fileTime = m_files.modificationTime(m_listPath);
    const QByteArray bytes = TextFile::read(m_listPath);

    bool blankSeen = false;
    const QList<QByteArrayView> lines = ListFile::splitLines(bytes, maxItems);
    QList<QString> items;
    QList<bool> latin1s;
    items.reserve(lines.size());
    latin1s.reserve(lines.size());
    for (const QByteArrayView &line : lines) {
        if (line.isEmpty()) {
            blankSeen = true;
            continue;
        }
        bool latin1 = false;
        items.append(ListFile::decodeLine(line, &latin1));
        latin1s.append(latin1);
    }

    emit itemsAboutToReset();
    m_items.swap(items);
    m_latin1.swap(latin1s);
    m_selectedRow = -1;
    m_listFileTime = fileTime;
    m_feedback.setItemNumberLabel(QString());
    emit itemsReset();

    const int n = count();
    if (n == 0) {
        m_currentItem = 0;
        emit selectionChanged(-1);
    } else {
        if (requested >= n)
            m_currentItem = qint16(m_invertOrder ? n - 1 : 0);
        else if (requested == -1)
            m_currentItem = qint16(n - 1);
        else
            m_currentItem = requested;
        if (copy) {
            m_clipboard.clear();
            m_clipboard.setText(m_items.at(m_currentItem));
        }
        selectByProgram(rowOfIndex(m_currentItem));
    }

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
    result.clipboardMatches = TextRules::filterCRLF(m_clipboard.text()).text == result.selectedText;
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

void ListStore::writeList()
{
    m_errors.setErrorContext(QStringLiteral("Sort-Write"));

    // Lines beyond those the table was loaded from stay in the file, after the
    // written items: the user cannot see them, so they must not be lost.
    const QByteArray old = TextFile::read(m_listPath);
    qsizetype restOffset = 0;
    ListFile::splitLines(old, maxItems, &restOffset);
    QList<QByteArrayView> rest = ListFile::splitLines(QByteArrayView(old).sliced(restOffset));
    rest.removeIf([](const QByteArrayView &line) { return line.isEmpty(); });

    QList<QByteArray> encoded;
    qint16 newCurrent = m_currentItem;
    int written = 0;
    for (int p = 0; p < tableSlots; ++p) {
        const qint16 k = m_writeOrder.value(p, -1);
        if (k < 0)
            continue;
        if (k == m_currentItem)
            newCurrent = qint16(written);
        encoded.append(ListFile::encodeItem(item(k), m_latin1.value(k, false)));
        ++written;
    }
    QList<QByteArrayView> lines;
    lines.reserve(encoded.size() + rest.size());
    for (const QByteArray &e : encoded)
        lines.append(e);
    lines.append(rest);

    TextFile::write(m_listPath, ListFile::joinLines(lines));
    m_desk.processEvents();
    m_currentItem = newCurrent;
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
    m_helpPath = m_folders.appDir() + QStringLiteral("Help.txt");

    guarded(m_errors, true, [&] {
        if (!m_files.exists(m_listPath)) {
            createSample();
            return;
        }
        m_listFileTime = m_files.modificationTime(m_listPath);
        makeBackup();
    });
}

void ListStore::makeBackup()
{
    const QByteArray bytes = TextFile::read(m_listPath);
    TextFile::write(m_backupPath, ListFile::joinLines(ListFile::splitLines(bytes)));
    m_desk.processEvents();
}

void ListStore::createSample()
{
    TextFile::write(m_listPath, sampleItem);
    m_desk.processEvents();
    m_listFileTime = m_files.modificationTime(m_listPath);
}

void ListStore::file_cleanse()
{
    m_errors.setErrorContext(QStringLiteral("file_cleanse"));
    m_feedback.setStatus(QStringLiteral("cleansed"));
    m_errors.setAppReady(false);

    const bool done = guarded(m_errors, false, [&] {
        TextFile::write(m_tempPath, ListFile::withoutBlankLines(TextFile::read(m_listPath)));
        m_desk.processEvents();

        // If this step fails the cleansed text is still in the temp copy.
        m_errors.setErrorContext(QStringLiteral("FileCleanse(copyback)"));
        TextFile::write(m_listPath, TextFile::read(m_tempPath));
        m_desk.processEvents();
    });
    if (!done)
        return;

    m_errors.setAppReady(true);
    guarded(m_errors, false, [&] { m_listFileTime = m_files.modificationTime(m_listPath); });
}

