#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class Clipboard;
class Desk;
class ErrorReport;
class WindowState;

// What the program tells the user without asking: the window title (the
// clipboard text), the clipboard-length label, the item-number label, the
// status line, and the timed pop-up. The window observes the texts here.
class Feedback : public QObject
{
    Q_OBJECT

public:
    // The timed pop-up goes beside the main window's place in `window`.
    Feedback(Clipboard &clipboard, Desk &desk, ErrorReport &errors, const WindowState &window);

    // The title follows the clipboard text; the length label its length.
    void setTitle();

    // Shows `text` in the timed pop-up for 1500 ms.
    void timed_msg(const QString &text);
    // Shows `text` in the timed pop-up for `interval` ms when that lies
    // strictly between 1500 and 10000, else for 1500 ms.
    void timed_msg_long(const QString &text, int interval);
    // Where the pop-up for `text` goes, in twips, beside a main window at `mainTwips`.
    static QRect timedMessageGeometry(const QString &text, const QRect &mainTwips);

    // The timed pop-up's measures in twips: the width of a character of its
    // text; its height with one line, and what each line more adds; and its
    // place on the main window: below its top, left of its right edge, or
    // inside its left edge when that would put it further left.
    static constexpr int noteCharWidth = 80;
    static constexpr int noteOneLineHeight = 500;
    static constexpr int noteLineHeight = 200;
    static constexpr int noteBelowTop = 2000;
    static constexpr int noteFromRight = 4000;
    static constexpr int noteInsideLeft = 300;

    const QString &title() const { return m_title; }
    const QString &clipLengthLabel() const { return m_clipLengthLabel; }
    const QString &itemNumberLabel() const { return m_itemNumberLabel; }
    const QString &status() const { return m_status; }

    void setStatus(const QString &text);
    void setItemNumberLabel(const QString &text);

    // One tick of the status line: an idle line blinks a dot, a message stays
    // for one to two ticks.
    void ageStatus();

signals:
    void titleChanged(const QString &title);
    void clipLengthLabelChanged(const QString &text);
    void itemNumberLabelChanged(const QString &text);
    void statusChanged(const QString &text);
    // The timed pop-up was asked to show `text`.
    void timedMessageShown(const QString &text);

private:
    QString readClipboardForTitle();
    bool clipboardHoldsSecret();

    Clipboard &m_clipboard;
    Desk &m_desk;
    ErrorReport &m_errors;
    const WindowState &m_window;
    QString m_title;
    QString m_clipLengthLabel;
    QString m_itemNumberLabel;
    QString m_status;
    bool m_noteboxSeen = false;
};
