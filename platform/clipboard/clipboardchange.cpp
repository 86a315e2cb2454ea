#include "clipboardchange.h"

#include <QCoreApplication>

QString ClipboardChange::passwordHintFormat()
{
    return QStringLiteral("x-kde-passwordManagerHint");
}

QString ClipboardChange::ownCopyFormat()
{
    return QStringLiteral("application/x-gleanbox-copy");
}

QByteArray ClipboardChange::ownCopyMark()
{
    return "gleanbox " + QByteArray::number(QCoreApplication::applicationPid());
}

ClipboardChange ClipboardChange::fromOffer(const QString &text, QByteArrayView copyMark, QByteArrayView passwordHint)
{
    ClipboardChange change;
    change.text = text;
    change.secret = passwordHint.trimmed() == QByteArrayView("secret");
    change.ownCopy = !copyMark.isEmpty() && copyMark == QByteArrayView(ownCopyMark());
    return change;
}
