#pragma once

#include "command.h"

#include <QObject>
#include <QString>

class Feedback;
class ListSelection;
class ListStore;

// What the program says to a screen reader beside what the window shows:
// the timed note, each new message of the status line, the list now shown
// after a switch ("List 2, shopping, 14 items") and an item's place after a
// move ("3 of 10"). The window hands each text to the desktop's screen reader.
class Announcer : public QObject
{
    Q_OBJECT

public:
    Announcer(Feedback &feedback, const ListStore &list, const ListSelection &lists);

    // The command runner tells of every command as it starts and once it has ended.
    void commandStarting(const CommandCall &call);
    void commandEnded(const CommandCall &call);

    // "List 2, shopping, 14 items": `number` counts from 1; a list without
    // a name is said by its number and count alone.
    static QString listText(int number, const QString &name, int items);
    // "3 of 10": `row` counts from 0, in the order the list shows.
    static QString positionText(int row, int rows);
    // What of a status message is said: nothing for the idle line's dot.
    static QString statusText(const QString &status);
    // A note's line breaks are pauses, not words.
    static QString noteText(const QString &note);

signals:
    void announced(const QString &text);

private:
    void say(const QString &text);

    const ListStore &m_list;
    const ListSelection &m_lists;
    // The list shown when the last command ended; -1 before the first.
    int m_listNumber = -1;
};
