/*
 * Puts events into words for a screen reader and emits them through announced(). Status messages
 * and timed notes arrive by Feedback's signals, while list switches and moves are noticed when a
 * command ends. For that, commandStarting() must run before the first commandEnded(), so that
 * m_listNumber holds the list to compare with.
 */
#include "announcer.h"

#include "feedback.h"
#include "listselection.h"
#include "liststore.h"

Announcer::Announcer(Feedback &feedback, const ListStore &list, const ListSelection &lists)
    : m_list(list), m_lists(lists)
{
    connect(&feedback, &Feedback::statusChanged, this, [this](const QString &status) { say(statusText(status)); });
    connect(&feedback, &Feedback::timedMessageShown, this, [this](const QString &note) { say(noteText(note)); });
}

void Announcer::commandStarting(const CommandCall &)
{
    // Start-up chose the first list shown, which the window's title and
    // list already tell.
    if (m_listNumber < 0)
        m_listNumber = m_lists.listNumber();
}

void Announcer::commandEnded(const CommandCall &call)
{
    const int shown = m_lists.listNumber();
    // Comparing list numbers catches a switch whichever command caused it. The new list is then
    // the only thing said here, without an item's place.
    if (shown != m_listNumber) {
        m_listNumber = shown;
        // List numbers count from 0 inside and from 1 when spoken.
        say(listText(shown + 1, m_lists.listName(shown), m_list.count()));
        return;
    }
    // A negative row means that nothing is selected, so there is no place to tell.
    if ((call.command == Command::MoveUp || call.command == Command::MoveDown) && m_list.selectedRow() >= 0)
        say(positionText(m_list.selectedRow(), m_list.count()));
}

QString Announcer::listText(int number, const QString &name, int items)
{
    const QString count = items == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(items);
    if (name.trimmed().isEmpty())
        return QStringLiteral("List %1, %2").arg(number).arg(count);
    return QStringLiteral("List %1, %2, %3").arg(number).arg(name.trimmed(), count);
}

QString Announcer::positionText(int row, int rows)
{
    return QStringLiteral("%1 of %2").arg(row + 1).arg(rows);
}

QString Announcer::statusText(const QString &status)
{
    const QString text = status.trimmed();
    // The empty text is dropped by say().
    return text == QLatin1String(".") ? QString() : text;
}

QString Announcer::noteText(const QString &note)
{
    QString text = note;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // simplified() folds runs of spaces, so "a\n\nb" is said as "a b".
    return text.simplified();
}

void Announcer::say(const QString &text)
{
    if (!text.isEmpty())
        emit announced(text);
}
