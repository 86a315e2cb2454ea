#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One new text on the clipboard, as a clipboard watcher saw it, with what
// the other types offered beside it say about it.
struct ClipboardChange
{
    // The plain text; empty when the clipboard holds no text.
    QString text;
    // A password manager marked the text as secret: it is never kept.
    bool secret = false;
    // This program put the text there itself.
    bool ownCopy = false;
    // The text that was already there when the watch began, not a new one.
    bool initial = false;

    // The type a password manager offers beside a text, holding "secret"
    // for a password.
    static QString passwordHintFormat();
    // The type this program offers beside every text it puts on the
    // clipboard, holding ownCopyMark().
    static QString ownCopyFormat();
    // What this running program writes into ownCopyFormat(): its process
    // id, so a copy made by another running copy of the program counts as
    // another program's.
    static QByteArray ownCopyMark();

    // The change for `text` offered with `copyMark` in ownCopyFormat() and
    // `passwordHint` in passwordHintFormat() (each empty when not offered).
    static ClipboardChange fromOffer(const QString &text, QByteArrayView copyMark, QByteArrayView passwordHint);
};
