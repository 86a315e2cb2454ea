#include "itemedits.h"

#include "apperror.h"
#include "desk.h"
#include "errorreport.h"
#include "feedback.h"
#include "intake.h"
#include "itemtextrules.h"
#include "listfile.h"
#include "liststore.h"
#include "product.h"
#include "textfile.h"

#include <new>

struct ItemEdits::Change
{
    QString text;
    bool append = false;
};

namespace {

// The bytes of a changed item. A line that was read as Latin-1 stays Latin-1
// when its new text fits, so a legacy file keeps one encoding; otherwise UTF-8.
// Latin-1 bytes that happen to be valid UTF-8 would read back as other
// characters, so they are written as UTF-8 too.
QByteArray encodeLike(const QString &text, bool oldWasLatin1)
{
    if (oldWasLatin1) {
        bool fits = true;
        for (QChar c : text) {
            if (c.unicode() > 0xFF) {
                fits = false;
                break;
            }
        }
        if (fits) {
            QByteArray latin1 = text.toLatin1();
            if (!ListFile::isValidUtf8(latin1))
                return latin1;
        }
    }
    return text.toUtf8();
}

// Builds the rewritten file: lines joined by CR LF, none at the end.
class LineWriter
{
public:
    explicit LineWriter(qsizetype expected) { m_out.reserve(expected); }

    void line(QByteArrayView bytes)
    {
        if (m_written > 0)
            m_out.append(ListFile::lineBreak);
        m_out.append(bytes);
        ++m_written;
    }
    // Bytes that already carry their own separator.
    void raw(QByteArrayView bytes)
    {
        m_out.append(bytes);
        ++m_written;
    }
    int written() const { return m_written; }
    QByteArray &bytes() { return m_out; }

private:
    QByteArray m_out;
    int m_written = 0;
};

} // namespace

ItemEdits::ItemEdits(ErrorReport &errors, Desk &desk, Feedback &feedback, ListStore &list, ItemTextRules &text,
                     Intake &intake)
    : m_errors(errors), m_desk(desk), m_feedback(feedback), m_list(list), m_text(text), m_intake(intake)
{
}

QString ItemEdits::opName(Op op)
{
    switch (op) {
    case Op::Erase:
        return QStringLiteral("Erase");
    case Op::Update:
        return QStringLiteral("Update");
    case Op::Swap:
        return QStringLiteral("Swap");
    }
    return QString();
}

void ItemEdits::showNumbered(const QString &text, qint16 index)
{
    const int number = index + 1;
    const QString shown = number < 0 ? QString::number(number) : QStringLiteral(" %1").arg(number);
    m_desk.messageBox(text + QLatin1Char('\n') + shown, MessageButtons::Ok, Product::programTitle(), false);
}

bool ItemEdits::checkIndex(Op op, qint16 index, int lastValid)
{
    if (index >= 0 && index <= lastValid)
        return true;
    showNumbered(QStringLiteral("Invalid item number for ") + opName(op), index);
    return false;
}

bool ItemEdits::Erase(qint16 index)
{
    m_errors.setErrorContext(QStringLiteral("Erase"));
    const int rows = m_list.count();
    if (rows == 0) {
        m_desk.messageBox(QStringLiteral("Nothing to erase"), MessageButtons::Ok, Product::programTitle(), false);
        return false;
    }
    if (!checkIndex(Op::Erase, index, rows - 1))
        return false;
    return rewrite(Op::Erase, index, Change{});
}

bool ItemEdits::Update(qint16 index, QString text, bool append)
{
    m_errors.setErrorContext(QStringLiteral("Update"));
    const int rows = m_list.count();
    if (rows == 0) {
        m_desk.messageBox(QStringLiteral("Nothing to update"), MessageButtons::Ok, Product::programTitle(), false);
        return false;
    }
    if (text.isEmpty() && append)
        return false;
    if (!checkIndex(Op::Update, index, rows - 1))
        return false;
    try {
        m_text.filterCRLF(text, false);
    } catch (const std::bad_alloc &) {
        reportRewriteFailure(AppError::outOfMemory(),
                             QStringLiteral("The list file is unchanged."));
        return false;
    }
    return rewrite(Op::Update, index, Change{text, append});
}

bool ItemEdits::Swap(qint16 index)
{
    m_errors.setErrorContext(QStringLiteral("Swap"));
    const int rows = m_list.count();
    if (rows == 0) {
        m_desk.messageBox(QStringLiteral("Nothing to swap"), MessageButtons::Ok, Product::programTitle(), false);
        return false;
    }
    if (!checkIndex(Op::Swap, index, rows - 2))
        return false;
    return rewrite(Op::Swap, index, Change{});
}

bool ItemEdits::rewrite(Op op, qint16 index, const Change &change)
{
    const QString name = opName(op);
    m_errors.setErrorContext(name);
    m_errors.setAppReady(false);
    ListStore &list = m_list;

    // First phase: the new content, written to the temp copy. A failure here
    // leaves the list file as it was.
    QByteArray content;
    QString erasedText;
    try {
        const QByteArray old = TextFile::read(list.listPath());
        LineWriter out(old.size() + change.text.size() * 3 + 8);
        int blanks = 0;
        bool done = false;
        QByteArrayView held;
        bool holding = false;
        for (const QByteArrayView &line : ListFile::splitLines(old)) {
            if (line.isEmpty()) {
                ++blanks; // still counts as read, so positions match the file's lines
                continue;
            }
            const bool target = out.written() + blanks == index && (op == Op::Swap || !done);
            if (!target) {
                out.line(line);
                continue;
            }
            switch (op) {
            case Op::Erase:
                ++blanks;
                done = true;
                erasedText = ListFile::decodeLine(line);
                break;
            case Op::Update: {
                done = true;
                bool latin1 = false;
                const QString oldText = ListFile::decodeLine(line, &latin1);
                if (change.append) {
                    // The separator counts towards the length limit.
                    QString joined = out.written() > 0 ? QStringLiteral("\r\n") : QString();
                    joined += oldText + QStringLiteral("   ") + change.text;
                    joined = m_text.limitTextLength(joined, false);
                    out.raw(encodeLike(joined, latin1));
                } else if (!change.text.isEmpty()) {
                    out.line(encodeLike(change.text, latin1));
                } else {
                    out.line(line);
                }
                break;
            }
            case Op::Swap:
                if (!holding) {
                    held = line;
                    holding = true;
                } else {
                    out.line(line);
                    out.line(held);
                    done = true;
                }
                break;
            }
        }
        if (!done) {
            showNumbered(name + QStringLiteral("\nUnable to process item"), index);
            return false;
        }
        content = std::move(out.bytes());
        TextFile::write(list.tempPath(), content);
        m_desk.processEvents();
    } catch (const AppError &error) {
        reportRewriteFailure(error, QStringLiteral("The list file is unchanged."));
        return false;
    } catch (const std::bad_alloc &) {
        reportRewriteFailure(AppError::outOfMemory(),
                             QStringLiteral("The list file is unchanged."));
        return false;
    }

    // Copy-back: the content just written to the temp copy goes over the list
    // file. A failure here leaves the complete new list in the temp copy.
    m_errors.setErrorContext(name + QStringLiteral("(copyback)"));
    try {
        TextFile::write(list.listPath(), content);
        m_desk.processEvents();
    } catch (const AppError &error) {
        reportRewriteFailure(error, QStringLiteral("The list file may be incomplete. "
                                                   "The complete new list is in the temp copy:\n")
                                        + list.tempPath());
        return false;
    }

    if (op == Op::Erase)
        pushErased(erasedText);
    return true;
}

void ItemEdits::reportRewriteFailure(const AppError &error, const QString &whereTheListIs)
{
    // Shown in full whatever the number: a list file that refuses writing is
    // not a settings-file problem, and the user must learn where the list is.
    const QString text = QStringLiteral("Error %1  \n\"%2\"\n   context = %3\n\n%4")
                             .arg(error.number())
                             .arg(error.description(), m_errors.errorContext(), whereTheListIs);
    m_desk.messageBox(text, MessageButtons::Ok, Product::programTitle(), true);
    m_desk.endProgram();
}

void ItemEdits::pushErased(const QString &text)
{
    if (!m_erased[1].isEmpty())
        m_erased[2] = m_erased[1];
    if (!m_erased[0].isEmpty())
        m_erased[1] = m_erased[0];
    m_erased[0] = text;
}

void ItemEdits::eraseSelected()
{
    m_errors.setErrorContext(QStringLiteral("Command5_Click"));
    ListStore &list = m_list;
    const int rows = list.count();
    if (rows == 0) {
        m_feedback.timed_msg(QStringLiteral("Nothing to erase"));
        return;
    }
    qint16 current = list.currentItem();
    if (current < 0 || current >= rows) {
        m_feedback.timed_msg(QStringLiteral("Item not selected"));
        return;
    }
    Erase(current);
    // The row count is still the one before the erase.
    if (rows == current + 1)
        --current;
    list.setCurrentItem(current);
    list.listProcess(current, ListOp::Load);
    m_errors.setAppReady(true);
}

void ItemEdits::unErase()
{
    m_errors.setErrorContext(QStringLiteral("Command10_Click"));
    if (m_erased[0].isEmpty()) {
        m_feedback.timed_msg(QStringLiteral("Nothing to restore"));
        return;
    }
    if (m_list.count() >= ListStore::maxItems) {
        m_feedback.timed_msg(QStringLiteral("List is full"));
        return;
    }
    // The text leaves the stack only once it is safely in the list file.
    if (!m_intake.newItem(m_erased[0]))
        return;
    m_erased[0] = m_erased[1];
    m_erased[1] = m_erased[2];
    m_erased[2].clear();
}
