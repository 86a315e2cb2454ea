#include "itemedits.h"

#include "apperror.h"
#include "desk.h"
#include "editcontent.h"
#include "errorreport.h"
#include "feedback.h"
#include "intake.h"
#include "itemtextrules.h"
#include "liststore.h"
#include "product.h"
#include "rewritereport.h"

#include <new>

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

void ItemEdits::showNumbered(const QString &text, qint16 index, const QString &after)
{
    const int number = index + 1;
    const QString shown = number < 0 ? QString::number(number) : QStringLiteral(" %1").arg(number);
    m_desk.messageBox(text + QLatin1Char('\n') + shown + after, MessageButtons::Ok, Product::programTitle(), false);
}

bool ItemEdits::checkIndex(Op op, qint16 index, int lastValid)
{
    if (index >= 0 && index <= lastValid)
        return true;
    showNumbered(QStringLiteral("Invalid item number for ") + opName(op), index);
    return false;
}

// The checks made before anything is written, in their order.
bool ItemEdits::checks(Op op)
{
    // The rewrite names the operation in errorContext once it starts.
    if (m_list.count() == 0) {
        const QString what = op == Op::Erase ? QStringLiteral("erase")
                             : op == Op::Update ? QStringLiteral("update")
                                                : QStringLiteral("swap");
        m_desk.messageBox(QStringLiteral("Nothing to ") + what, MessageButtons::Ok, Product::programTitle(), false);
        return false;
    }
    return true;
}

QString ItemEdits::limited(const QString &text)
{
    return m_text.limitTextLength(text, false);
}

void ItemEdits::filter(QString &text)
{
    try {
        m_text.filterCRLF(text, false);
    } catch (const std::bad_alloc &) {
        ListRewrite::reportFailure(m_desk, AppError::outOfMemory(), m_errors.errorContext(),
                                   whereAfterFailedReplacement(false, QString(), QString()), true);
    }
}

// A list that no rewrite changed is still reloaded as the caller asked.
void ItemEdits::reloadUnwritten(const Reload &then)
{
    if (then.onlyIfWritten)
        return;
    if (then.copy)
        m_list.reloadAndCopy(then.select);
    else
        m_list.reload(then.select);
}

bool ItemEdits::Erase(qint16 index, const Reload &then)
{
    if (checks(Op::Erase) && checkIndex(Op::Erase, index, m_list.count() - 1)) {
        const QString shown = m_list.item(index);
        return rewrite(opName(Op::Erase), index,
                          [index, shown](const ListRewrite::Old &old, ListContent &out) {
                              return EditContent::erase(old.bytes, index, shown, out);
                          },
                          [this, shown] { pushErased(shown); }, then);
    }
    reloadUnwritten(then);
    return false;
}

bool ItemEdits::Update(qint16 index, QString text, bool append, const Reload &then)
{
    bool go = checks(Op::Update);
    // An empty text to append changes nothing, silently.
    if (go && text.isEmpty() && append)
        go = false;
    if (go && checkIndex(Op::Update, index, m_list.count() - 1)) {
        filter(text);
        const QString shown = m_list.item(index);
        return rewrite(opName(Op::Update), index,
                       [this, index, shown, text, append](const ListRewrite::Old &old, ListContent &out) {
                           return EditContent::update(old.bytes, index, shown, text, append,
                                                      [this](const QString &t) { return limited(t); }, out);
                       },
                       {}, then);
    }
    reloadUnwritten(then);
    return false;
}

bool ItemEdits::Swap(qint16 index, const Reload &then)
{
    if (checks(Op::Swap) && checkIndex(Op::Swap, index, m_list.count() - 2)) {
        const QString shown = m_list.item(index);
        const QString shownNext = m_list.item(index + 1);
        return rewrite(opName(Op::Swap), index,
                       [index, shown, shownNext](const ListRewrite::Old &old, ListContent &out) {
                           return EditContent::swap(old.bytes, index, shown, shownNext, out);
                       },
                       {}, then);
    }
    reloadUnwritten(then);
    return false;
}

bool ItemEdits::Merge(qint16 index, qint16 absorbed, const Reload &then)
{
    // The merged item is written as Update writes it.
    const QString name = opName(Op::Update);
    const int rows = m_list.count();
    const bool valid = index >= 0 && index < rows && absorbed >= 0 && absorbed < rows && index != absorbed;
    if (!valid) {
        showNumbered(QStringLiteral("Invalid item number for ") + name, index);
        reloadUnwritten(then);
        return false;
    }
    const QString shown = m_list.item(index);
    const QString absorbedText = m_list.item(absorbed);
    auto compute = [this, index, absorbed, shown, absorbedText](const ListRewrite::Old &old, ListContent &out) {
        return EditContent::merge(old.bytes, index, shown, absorbed, absorbedText,
                                  [this](const QString &t) { return limited(t); }, out);
    };
    return rewrite(name, index, compute, [this, absorbedText] { pushErased(absorbedText); }, then);
}

bool ItemEdits::rewrite(const QString &name, qint16 shownIndex, const ListRewrite::Compute &compute,
                        const std::function<void()> &written, const Reload &then)
{
    ListRewrite::Plan plan;
    plan.context = name;
    plan.replaceContext = name + QStringLiteral("(copyback)");
    plan.copyKind = QStringLiteral("new list");
    plan.compute = compute;
    plan.written = written;
    plan.leftAlone = [this, name, shownIndex](const ListRewrite::Result &result) {
        QString why;
        if (result.outcome == ListRewrite::Outcome::KeptChanging)
            why = QStringLiteral("\n\nAnother program keeps changing the list file; it is left as it is.");
        else if (result.attempts > 1)
            why = QStringLiteral("\n\nAnother program changed the list file meanwhile; it is left as it is.");
        showNumbered(name + QStringLiteral("\nUnable to process item"), shownIndex, why);
    };
    plan.reload = then;
    return m_list.rewrite(plan).outcome == ListRewrite::Outcome::Written;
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
    const int rows = m_list.count();
    if (rows == 0) {
        m_feedback.timed_msg(QStringLiteral("Nothing to erase"));
        return;
    }
    qint16 current = m_list.currentItem();
    if (current < 0 || current >= rows) {
        m_feedback.timed_msg(QStringLiteral("Item not selected"));
        return;
    }
    // The item that followed the erased one, or the new last item.
    Erase(current, Reload{qint16(rows == current + 1 ? current - 1 : current)});
}

void ItemEdits::unErase()
{
    if (m_erased[0].isEmpty()) {
        m_feedback.timed_msg(QStringLiteral("Nothing to restore"));
        return;
    }
    if (m_list.count() >= ListStore::maxItems || m_list.fileHoldsHiddenLines()) {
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
