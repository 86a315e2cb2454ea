#pragma once

#include "desk.h"
#include "timednote.h"

#include <QObject>
#include <QPointer>

class Clipboard;
class ItemInputDialog;
class QWidget;

// The desk on real windows: Qt message boxes, the timed pop-up, the event loop.
class QtDesk : public QObject, public Desk
{
    Q_OBJECT

public:
    // `clipboard` is what the item input box's Paste button reads.
    explicit QtDesk(Clipboard &clipboard);
    // The timed pop-up goes with the desk that answers its Esc.
    ~QtDesk() override;
    QtDesk(const QtDesk &) = delete;
    QtDesk &operator=(const QtDesk &) = delete;

    // The main window, which the desk's windows stand on and whose focus
    // proxy (the list) Return_Focus_To_List gives the focus to. The one thing
    // set after construction: the main window is built on the logic, which
    // is built on this desk.
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    // The timed pop-up, once a message has been shown.
    TimedNote *timedMessageWindow() const { return m_timedMessage; }

    MessageAnswer messageBox(const QString &text, MessageButtons buttons, const QString &title,
                             bool warning) override;
    void showTimedMessage(const QString &text, const QRect &geometryTwips, int intervalMs) override;
    bool timedMessageVisible() override;
    void closeTimedMessage() override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    QString getNewItemText(const QString &caption, const QString &prompt, bool &multiItemMode) override;
    QString getEditedText(const QString &caption, const QString &prompt, const QString &initialText) override;
    bool itemInputBoxVisible() override;
    void Return_Focus_To_List() override;
    void processEvents() override;
    void showMainWindow() override;
    void closePopups() override;
    [[noreturn]] void endProgram() override;

signals:
    // Esc on the timed pop-up, which has closed it; what waits is cancelled
    // as Esc on the main window does (the runner's Escape command).
    void timedMessageEscaped();

private:
    // The window that a message box or input box opened now belongs to, and
    // the one that gets the keys back when it has gone.
    QWidget *messageOwner() const;
    static void giveFocusBack(QWidget *owner);
    // The item input box, loaded on first use and kept hidden between uses.
    ItemInputDialog &itemInputBox();

    Clipboard &m_clipboard;
    QPointer<QWidget> m_mainWindow;
    QPointer<TimedNote> m_timedMessage;
    QPointer<ItemInputDialog> m_itemInput;
    // The window the last box stood on, until the main window is next shown.
    QPointer<QWidget> m_answeredOver;
};
