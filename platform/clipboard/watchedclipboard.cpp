#include "watchedclipboard.h"

#include "clipboardwatcher.h"

WatchedClipboard::WatchedClipboard(Clipboard &board, ClipboardWatcher &watcher)
    : m_board(board), m_watcher(watcher)
{
}

void WatchedClipboard::clear()
{
    m_board.clear();
    m_watcher.noteOwnText(QString());
}

void WatchedClipboard::setText(const QString &text)
{
    m_board.setText(text);
    m_watcher.noteOwnText(text);
}

bool WatchedClipboard::holdsSecret()
{
    if (m_watcher.readsStaleWhenInactive() && !m_watcher.windowActive() && m_watcher.hasKnownText())
        return m_watcher.knownSecret();
    return m_board.holdsSecret();
}

QString WatchedClipboard::text()
{
    if (m_watcher.readsStaleWhenInactive() && !m_watcher.windowActive() && m_watcher.hasKnownText())
        return m_watcher.knownText();
    return m_board.text();
}
