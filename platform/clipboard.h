#pragma once

#include <QString>

// The system clipboard, plain text only. Failures are raised as AppError
// (521 when another program holds the clipboard); nothing retries by itself.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // Leaves the clipboard holding nothing.
    virtual void clear() = 0;
    // The clipboard holds exactly `text` as plain text afterwards.
    virtual void setText(const QString &text) = 0;
    // The clipboard's plain text, or the empty text when it holds no text.
    virtual QString text() = 0;
    // Whether a password manager marked the clipboard's text as secret, so
    // it is never shown (the title bar reaches task bars and screen shares).
    virtual bool holdsSecret() { return false; }
};
