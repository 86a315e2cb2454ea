#pragma once

#include "clipboard.h"

class ClipboardWatcher;

// The clipboard as the program sees it with a watcher beside it: reads go
// to the system clipboard, except while the window does not have the focus
// on a desktop that tells the toolkit nothing then; the watcher's last known
// text answers there, instead of an old text or none. Every text the
// program puts there is told to the watcher.
class WatchedClipboard : public Clipboard
{
public:
    WatchedClipboard(Clipboard &board, ClipboardWatcher &watcher);

    void clear() override;
    void setText(const QString &text) override;
    QString text() override;
    bool holdsSecret() override;

private:
    Clipboard &m_board;
    ClipboardWatcher &m_watcher;
};
