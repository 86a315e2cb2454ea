#pragma once

#include "clipboardwatcher.h"

// The clipboard watched through the toolkit's change signal. On X11 the
// signal comes for every new owner of the clipboard, whichever window has
// the focus; on Wayland only while the window has it, and once more when
// it gets it back.
class QtClipboardWatcher : public ClipboardWatcher
{
    Q_OBJECT

public:
    // `staleWhenInactive`: the toolkit hears of changes only while the window
    // has the focus. The same text is then told of again when the focus
    // comes back, so only a text that differs from the known one is reported.
    explicit QtClipboardWatcher(bool staleWhenInactive, QObject *parent = nullptr);

    void start() override;
    bool readsStaleWhenInactive() const override { return m_staleWhenInactive; }
    bool windowActive() const override;

    // What the clipboard holds now, read through the toolkit.
    static ClipboardChange readNow();

protected:
    // Whether the toolkit's signals are reported; a watcher with a better
    // source turns them off while that source runs.
    virtual bool followsToolkit() const { return true; }
    // Reads the clipboard and reports it; with `onlyWhenNew` only a text
    // that differs from the known one.
    void readAndReport(bool onlyWhenNew);

private:
    bool m_staleWhenInactive;
    bool m_started = false;
};
