#include "qtclipboard.h"

#include "apperror.h"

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
    board()->setText(text, QClipboard::Clipboard);
}

QString QtClipboard::text()
{
    const QMimeData *data = board()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return QString();
    return data->text();
}
