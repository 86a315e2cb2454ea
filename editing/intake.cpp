#include "intake.h"

#include "apperror.h"
#include "appreadyscope.h"
#include "clipboard.h"
#include "desk.h"
#include "feedback.h"
#include "guarded.h"
#include "itemtextrules.h"
#include "listfile.h"
#include "liststore.h"
#include "listwriter.h"
#include "product.h"
#include "recentappends.h"
#include "textrules.h"

#include <QMimeData>

#include <optional>

namespace {

// The parts of a typed text: CR LF, CR and LF each end one; the last of the
// 1000 parts keeps the rest of the text.
QStringList typedParts(QString text)
{
    text = TextRules::lineBreaksAsCR(std::move(text));
    QStringList parts;
    qsizetype from = 0;
    while (parts.size() < ListStore::maxItems - 1) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), from);
        if (cr < 0)
            break;
        parts.append(text.mid(from, cr - from));
        from = cr + 1;
    }
    parts.append(text.mid(from));
    return parts;
}

// Only real plain text counts: a list of files also reads as text through
// QMimeData, but it is not text the user meant to keep.
bool offersPlainText(const QMimeData &data)
{
    const QStringList formats = data.formats();
    for (const QString &format : formats) {
        if (format == QLatin1String("text/plain") || format.startsWith(QLatin1String("text/plain;")))
            return true;
    }
    return false;
}

} // namespace

Intake::Intake(ErrorReport &errors, Desk &desk, Clipboard &clipboard, Feedback &feedback, ListStore &list,
               ItemTextRules &text, RecentAppends &recent)
    : m_errors(errors),
      m_desk(desk),
      m_clipboard(clipboard),
      m_feedback(feedback),
      m_list(list),
      m_text(text),
      m_recent(recent)
{
}

bool Intake::newItem(QString text)
{
    m_errors.setErrorContext(QStringLiteral("newItem"));
    ListStore &list = m_list;
    // Lines the list does not show (after the first 1000) would hide the new
    // item, so they count as full too.
    if (list.count() >= ListStore::maxItems || list.fileHoldsHiddenLines()) {
        m_feedback.timed_msg(QStringLiteral("List limited to %1 items").arg(ListStore::maxItems));
        return false;
    }
    // An empty item would leave a blank line or a trailing line end in the file.
    if (text.isEmpty())
        return false;
    bool written = false;
    guarded(m_errors, false, [&] {
        m_text.filterCRLF(text, false);
        m_errors.setErrorContext(QStringLiteral("newItem"));
        written = appendItem(text);
    });
    return written;
}

bool Intake::appendItem(const QString &text)
{
    ListStore &list = m_list;
    QByteArray bytes;
    if (list.count() > 0 && !list.fileEndsWithLineEnd())
        bytes = ListFile::lineBreak.toByteArray();
    const QByteArray item = ListFile::encodeItem(text);
    bytes += item;

    {
        const AppReadyScope notReady(m_errors);
        try {
            const ListWriter::Appended where = ListWriter(list.listPath()).append(bytes);
            list.noteAppended(where.before, where.after);
            m_recent.noteAppended(list.listPath(), {item}, where.after);
        } catch (const AppError &error) {
            // Named, so a list file that refuses writing is reported as such
            // and the program goes on with the list as it was.
            throw error.aboutFile(list.listPath());
        }
        m_desk.processEvents();
    }
    list.reload(-1);
    return true;
}

void Intake::newItems(const QString &text)
{
    m_errors.setErrorContext(QStringLiteral("newItems"));
    ListStore &list = m_list;
    const int formerCount = list.count();
    if (formerCount >= ListStore::maxItems || list.fileHoldsHiddenLines()) {
        m_feedback.timed_msg(QStringLiteral("List is full"));
        return;
    }

    const int added = appendItems(typedParts(text), formerCount);
    if (added < 0)
        return;

    list.reload(qint16(formerCount));
    if (formerCount + added > ListStore::maxItems)
        m_feedback.timed_msg(QStringLiteral("List limit exceeded"));
    else if (added > 1)
        m_feedback.timed_msg(QStringLiteral("%1 items added").arg(added));
}

int Intake::appendItems(const QStringList &parts, int formerCount)
{
    const QString context = m_errors.errorContext();
    int added = 0;
    QByteArray bytes;
    QList<QByteArray> items;
    const bool built = guarded(m_errors, false, [&] {
        for (QString part : parts) {
            m_text.filterCRLF(part, false);
            if (part.isEmpty())
                continue;
            if (added > 0 || (formerCount > 0 && !m_list.fileEndsWithLineEnd()))
                bytes += ListFile::lineBreak;
            items.append(ListFile::encodeItem(part));
            bytes += items.last();
            ++added;
        }
    });
    if (!built)
        return -1;
    m_errors.setErrorContext(context);
    const AppReadyScope notReady(m_errors);
    try {
        // Flushed before it returns; a failed append is cut back, so the file
        // is as it was.
        if (!bytes.isEmpty()) {
            const ListWriter::Appended where = ListWriter(m_list.listPath()).append(bytes);
            m_list.noteAppended(where.before, where.after);
            m_recent.noteAppended(m_list.listPath(), items, where.after);
        }
    } catch (const AppError &error) {
        // The list stays usable: the report goes on with the program ready.
        m_errors.reportListFileError(error.aboutFile(m_list.listPath()));
        return -1;
    }
    m_desk.processEvents();
    return added;
}

bool Intake::clipboard_loaded()
{
    m_errors.setErrorContext(QStringLiteral("clipboard_loaded"));
    bool loaded = false;
    guarded(m_errors, false, [&] { loaded = !m_clipboard.text().isEmpty(); });
    if (!loaded)
        m_feedback.timed_msg(QStringLiteral("No text on clipboard"));
    return loaded;
}

void Intake::Paste()
{
    std::optional<QString> text;
    int retries = 0;
    const bool read = guarded(m_errors, false, [&] {
        while (!text) {
            try {
                text = m_clipboard.text();
            } catch (const AppError &error) {
                if (error.number() != AppError::clipboardBusyNumber)
                    throw;
                if (retries == clipboardRetries)
                    return;
                ++retries;
                // Another program holds the clipboard; give it a moment.
                m_desk.processEvents();
            }
        }
    });
    if (!read)
        return;
    if (!text) {
        m_desk.messageBox(QStringLiteral("Clipboard access error"), MessageButtons::Ok,
                                Product::programTitle(), false);
        return;
    }
    if (text->isEmpty())
        return;
    newItem(*text);
}

void Intake::typedItem()
{
    const QString text = m_desk.getNewItemText(QStringLiteral("  New Item"),
                                                     QStringLiteral("Enter the text of the new item"),
                                                     m_multiItemMode);
    if (text.isEmpty())
        return;
    if (m_multiItemMode)
        newItems(text);
    else
        newItem(text);
}

QString Intake::droppedText(const QMimeData *data)
{
    if (!data || !offersPlainText(*data))
        return QString();
    return data->text();
}

void Intake::drop(const QString &text)
{
    if (!text.isEmpty())
        newItem(text);
}
