#pragma once

#include "apperror.h"
#include "clipboard.h"

// A clipboard in memory. `busyFor` makes the next calls fail as when another
// program holds the clipboard open.
class FakeClipboard : public Clipboard
{
public:
    void clear() override { failIfBusy(); m_text.clear(); m_secret = false; ++clears; }
    void setText(const QString &text) override { failIfBusy(); m_text = text; m_secret = false; ++sets; }
    QString text() override { failIfBusy(); ++reads; return m_text; }
    bool holdsSecret() override { return m_secret; }

    // Another program's text; `secret` as a password manager marks its own.
    void put(const QString &text, bool secret = false) { m_text = text; m_secret = secret; }
    const QString &held() const { return m_text; }

    int busyFor = 0;
    int clears = 0;
    int sets = 0;
    int reads = 0;

private:
    void failIfBusy()
    {
        if (busyFor > 0) {
            --busyFor;
            throw AppError::clipboardBusy();
        }
    }
    QString m_text;
    bool m_secret = false;
};
