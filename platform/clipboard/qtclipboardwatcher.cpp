#include "qtclipboardwatcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QtClipboardWatcher::QtClipboardWatcher(bool staleWhenInactive, QObject *parent)
    : ClipboardWatcher(parent), m_staleWhenInactive(staleWhenInactive)
{
}

void QtClipboardWatcher::start()
{
    if (m_started)
        return;
    m_started = true;
    QClipboard *board = QGuiApplication::clipboard();
    connect(board, &QClipboard::dataChanged, this, [this] {
        if (followsToolkit())
            readAndReport(m_staleWhenInactive);
    });
    // Where the toolkit is told nothing while the window lacks the focus,
    // the text is read again as soon as it gets the focus back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && followsToolkit())
            readAndReport(true);
    });
    ClipboardChange first = readNow();
    first.initial = true;
    report(first);
}

bool QtClipboardWatcher::windowActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

ClipboardChange QtClipboardWatcher::readNow()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return {};
    const QString text = data->hasText() ? data->text() : QString();
    // The extra types are asked for only when offered: each is a round trip
    // to the program that owns the clipboard.
    const QString mark = ClipboardChange::ownCopyFormat();
    const QString hint = ClipboardChange::passwordHintFormat();
    return ClipboardChange::fromOffer(text, data->hasFormat(mark) ? data->data(mark) : QByteArray(),
                                      data->hasFormat(hint) ? data->data(hint) : QByteArray());
}

void QtClipboardWatcher::readAndReport(bool onlyWhenNew)
{
    const ClipboardChange change = readNow();
    if (onlyWhenNew && hasKnownText() && change.text == knownText())
        return;
    report(change);
}
