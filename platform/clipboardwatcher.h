#pragma once

#include "clipboardchange.h"

#include <QObject>
#include <QString>

#include <memory>

// Tells of each new text on the system clipboard, also while the program's
// window does not have the focus where the desktop allows it, and keeps the
// last text it knows of.
class ClipboardWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ClipboardWatcher(QObject *parent = nullptr) : QObject(parent) {}

    // The watcher for the desktop the program runs on: on X11 the
    // toolkit's change signal; on Wayland (and on X11 inside a Wayland
    // session) `wl-paste --watch`, falling back to a read each time the
    // window gets the focus when that is missing or refused.
    static std::unique_ptr<ClipboardWatcher> forDesktop();

    // Starts watching; changes come as changed().
    virtual void start() = 0;

    // Whether the toolkit's clipboard read may give an old or an empty
    // text while the window does not have the focus, so the known text is
    // the better answer then.
    virtual bool readsStaleWhenInactive() const = 0;
    // Whether the program's window has the focus.
    virtual bool windowActive() const = 0;

    // The last text seen on the clipboard, with whether any was seen yet.
    bool hasKnownText() const { return m_hasKnownText; }
    const QString &knownText() const { return m_knownText; }
    // Whether a password manager marked the known text as secret.
    bool knownSecret() const { return m_knownSecret; }

    // The program itself has just put `text` on the clipboard (empty: cleared
    // it). Until another program's text comes, a report of that text is of
    // the program's own copy.
    void noteOwnText(const QString &text);

signals:
    void changed(const ClipboardChange &change);

protected:
    // Records `change` as the known text and tells of it.
    void report(const ClipboardChange &change);

private:
    QString m_knownText;
    bool m_hasKnownText = false;
    bool m_knownSecret = false;
    // The text the program put there last, until another program's comes.
    QString m_ownText;
    bool m_hasOwnText = false;
};
