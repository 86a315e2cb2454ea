#include "feedback.h"

#include "apperror.h"
#include "clipboard.h"
#include "desk.h"
#include "errorreport.h"
#include "textrules.h"
#include "windowstate.h"

#include <algorithm>

namespace {
constexpr int clipboardReadTries = 3;
constexpr qsizetype titleLength = 200;
} // namespace

Feedback::Feedback(Clipboard &clipboard, Desk &desk, ErrorReport &errors, const WindowState &window)
    : m_clipboard(clipboard), m_desk(desk), m_errors(errors), m_window(window)
{
}

QString Feedback::readClipboardForTitle()
{
    for (int attempt = 0; attempt < clipboardReadTries; ++attempt) {
        try {
            return m_clipboard.text();
        } catch (const AppError &) {
            // Another program holds the clipboard; the next try may find it free.
        }
    }
    return QStringLiteral("?");
}

bool Feedback::clipboardHoldsSecret()
{
    try {
        return m_clipboard.holdsSecret();
    } catch (const AppError &) {
        // Unknown is taken as secret: nothing is shown that should not be.
        return true;
    }
}

namespace {

bool isWhiteSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Whether the text, its line breaks made spaces and cut to the item length,
// holds only spaces and tabs. A character other than those found well inside
// the cut answers at once, so a long clipboard text is not filtered whole.
bool onlyWhiteSpace(const QString &text)
{
    const auto other = std::find_if_not(text.cbegin(), text.cend(), isWhiteSpace);
    if (other == text.cend())
        return true;
    // Filtering only moves a character towards the start.
    if (other - text.cbegin() < TextRules::itemLengthLimit - 1)
        return false;
    QString probe = TextRules::filterCRLF(text).text;
    probe.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return trimSpaces(probe).isEmpty();
}

} // namespace

void Feedback::setTitle()
{
    m_errors.setErrorContext(QStringLiteral("setTitle"));
    const QString text = readClipboardForTitle();
    // A password stays out of the title and its length out of the label.
    const bool secret = !text.isEmpty() && clipboardHoldsSecret();

    const qsizetype length = text.size();
    const QString label = secret            ? QStringLiteral("clip length <hidden>")
                          : length < 20000 ? QStringLiteral("clip length %1").arg(length)
                                           : QStringLiteral("clip len %1").arg(length);
    if (label != m_clipLengthLabel) {
        m_clipLengthLabel = label;
        emit clipLengthLabelChanged(m_clipLengthLabel);
    }

    QString title;
    if (text.isEmpty()) {
        title = QStringLiteral("  <no text>");
    } else if (secret) {
        title = QStringLiteral("  <password>");
    } else {
        // The rules name themselves in errorContext when the procedures run them.
        m_errors.setErrorContext(QStringLiteral("filterCRLF"));
        if (onlyWhiteSpace(text)) {
            title = QStringLiteral("  <whitespace>");
        } else {
            // 200 characters never reach the function limit.
            m_errors.setErrorContext(QStringLiteral("clean_string"));
            const QString shown = trimSpaces(TextRules::clean_string(leftWhole(text, titleLength)).text);
            title = QStringLiteral("   ") + shown;
        }
    }
    if (title != m_title) {
        m_title = title;
        emit titleChanged(m_title);
    }
}

void Feedback::timed_msg(const QString &text)
{
    m_errors.setErrorContext(QStringLiteral("timed_msg"));
    timed_msg_long(text, 1500);
}

void Feedback::timed_msg_long(const QString &text, int interval)
{
    m_errors.setErrorContext(QStringLiteral("timed_msg_long"));
    const int shownFor = (interval > 1500 && interval < 10000) ? interval : 1500;
    m_desk.showTimedMessage(text, timedMessageGeometry(text, m_window.mainWindowTwips()), shownFor);
    emit timedMessageShown(text);
}

QRect Feedback::timedMessageGeometry(const QString &text, const QRect &main)
{
    int height = noteOneLineHeight;
    int width;
    const qsizetype p1 = text.indexOf(QLatin1Char('\n')) + 1; // position from 1; 0 when none
    if (p1 == 0) {
        width = noteCharWidth * int(text.size()) + 200;
    } else {
        height += noteLineHeight;
        const qsizetype next = text.indexOf(QLatin1Char('\n'), p1) + 1;
        qsizetype p2;
        if (next == 0) {
            p2 = text.size() - p1;
        } else {
            p2 = next;
            height += noteLineHeight;
        }
        width = p1 < p2 ? noteCharWidth * int(p2) + 150 : noteCharWidth * int(p1) + 150;
    }
    if (width >= main.width())
        width = main.width();

    const int top = main.top() + noteBelowTop;
    int left = main.left() + main.width() - noteFromRight;
    if (left < main.left())
        left = main.left() + noteInsideLeft;
    return QRect(left, top, width, height);
}

void Feedback::setStatus(const QString &text)
{
    if (text == m_status)
        return;
    m_status = text;
    emit statusChanged(m_status);
}

void Feedback::setItemNumberLabel(const QString &text)
{
    if (text == m_itemNumberLabel)
        return;
    m_itemNumberLabel = text;
    emit itemNumberLabelChanged(m_itemNumberLabel);
}

void Feedback::ageStatus()
{
    if (m_status.isEmpty()) {
        setStatus(QStringLiteral("."));
    } else if (m_status == QLatin1String(".")) {
        setStatus(QString());
    } else if (m_noteboxSeen) {
        m_noteboxSeen = false;
        setStatus(QString());
    } else {
        m_noteboxSeen = true;
    }
}
