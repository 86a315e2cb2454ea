#pragma once

#include <QRect>
#include <QString>

#include <optional>

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Everything the logic asks of the screen that is not plain observed state:
// questions, pop-ups, running pending events, ending the program. The windows
// implement it; tests use a fake that records and answers from a script.
class Desk
{
public:
    virtual ~Desk() = default;

    // A modal message box; `title` is the window caption.
    virtual MessageAnswer messageBox(const QString &text, MessageButtons buttons,
                                     const QString &title, bool warning) = 0;
    // The timed pop-up: shown without focus at `geometryTwips` for `intervalMs`,
    // replacing any pop-up still open.
    virtual void showTimedMessage(const QString &text, const QRect &geometryTwips, int intervalMs) = 0;
    // The standard input box; nothing when the user cancels.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText) = 0;
    // The item input box for a new item, with the "create multiple items" box
    // shown and ticked as `multiItemMode` says; the user's ticking is written
    // back to `multiItemMode`. The empty text means cancelled.
    virtual QString getNewItemText(const QString &caption, const QString &prompt, bool &multiItemMode) = 0;
    // The item input box for editing `initialText`. The empty text means cancelled.
    virtual QString getEditedText(const QString &caption, const QString &prompt, const QString &initialText) = 0;
    // Whether the item input box is open (the focus then stays with it).
    virtual bool itemInputBoxVisible() = 0;
    // Whether the timed pop-up is still open.
    virtual bool timedMessageVisible() = 0;
    // Closes the timed pop-up if it is open.
    virtual void closeTimedMessage() = 0;
    // Waits until the timed pop-up has gone, then gives the list the keyboard
    // focus unless the item input box holds it.
    virtual void Return_Focus_To_List() = 0;
    // Lets pending window events (timer ticks, clicks) run.
    virtual void processEvents() = 0;
    // Shows the main window and brings it forward.
    virtual void showMainWindow() = 0;
    // Closes the pop-up windows that are open (About, timed message, option
    // picker, Help Topics, input box, Get Path, Print List, Saved Settings);
    // the math evaluator's windows stay.
    virtual void closePopups() = 0;
    // Ends the program at once: no closing steps, the settings are not saved.
    [[noreturn]] virtual void endProgram() = 0;
};
