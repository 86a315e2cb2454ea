#include "texttools.h"

#include "clipboard.h"
#include "errorreport.h"
#include "feedback.h"
#include "intake.h"
#include "liststore.h"
#include "optionpicker.h"
#include "pendingop.h"
#include "resultrouting.h"
#include "wrapping.h"

TextTools::TextTools(ErrorReport &errors, Clipboard &clipboard, Feedback &feedback, ListStore &list,
                     Intake &intake, ResultRouting &routing, PendingOp &pending, OptionPicker &picker)
    : m_errors(errors), m_clipboard(clipboard), m_feedback(feedback), m_list(list), m_intake(intake),
      m_routing(routing), m_pending(pending), m_picker(picker)
{
}

void TextTools::transform(Transform transform)
{
    if (!m_intake.clipboard_loaded())
        return;
    // Alt slash compares only once it knows the text changes.
    const bool compareFirst = transform != Transform::AltSlash;
    bool matches = compareFirst && m_list.compareClipboard().clipboardMatches;
    const QString before = m_clipboard.text();

    const QString context = transformContext(transform);
    if (!context.isEmpty())
        m_errors.setErrorContext(context);
    const TransformResult result = applyTransform(transform, before);
    if (result.nothingToDo)
        return;
    if (result.overFunctionLimit)
        m_feedback.timed_msg(QStringLiteral("function limit 64k"));
    if (!compareFirst && result.text != before)
        matches = m_list.compareClipboard().clipboardMatches;
    m_routing.routeResult(before, result.text, matches);
}

void TextTools::wrap()
{
    m_pending.set(QStringLiteral("wrap"));
    if (!m_intake.clipboard_loaded())
        return;
    m_picker.open(wrapOptionRows(), wrapPreselectedRow,
                  QStringLiteral(" Select wrap character  (Enter or double-click) "));
}

void TextTools::applyWrap(int row)
{
    if (row < 1 || row > 6)
        return;
    if (!m_intake.clipboard_loaded())
        return;
    const bool matches = m_list.compareClipboard().clipboardMatches;
    const QString before = m_clipboard.text();
    m_routing.routeResult(before, *wrapText(before, row), matches);
}

void TextTools::unwrap()
{
    if (!m_intake.clipboard_loaded())
        return;
    const bool matches = m_list.compareClipboard().clipboardMatches;
    const QString before = m_clipboard.text();
    m_routing.routeResult(before, unwrapText(before), matches);
}
