#include "qtclipboard.h"

#include "apperror.h"
#include "clipboardchange.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
QClipboard *board()
{
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        throw AppError::clipboardBusy();
    return cb;
}
} // namespace

void QtClipboard::clear()
{
    board()->clear(QClipboard::Clipboard);
}

void QtClipboard::setText(const QString &text)
{
    // The mark beside the text tells a clipboard watcher (this program's,
    // through the desktop) that the program put the text there itself.
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(ClipboardChange::ownCopyFormat(), ClipboardChange::ownCopyMark());
    board()->setMimeData(data, QClipboard::Clipboard);
}

bool QtClipboard::holdsSecret()
{
    const QMimeData *data = board()->mimeData(QClipboard::Clipboard);
    return data && data->hasText()
           && ClipboardChange::fromOffer(QString(), {}, data->data(ClipboardChange::passwordHintFormat())).secret;
}

QString QtClipboard::text()
{
    const QMimeData *data = board()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return QString();
    return data->text();
}
