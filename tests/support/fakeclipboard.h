#pragma once

#include "apperror.h"
#include "clipboard.h"

// A clipboard in memory. `busyFor` makes the next calls fail as when another
// program holds the clipboard open.
class FakeClipboard : public Clipboard
{
public:
    void clear() override { failIfBusy(); m_text.clear(); ++clears; }
    void setText(const QString &text) override { failIfBusy(); m_text = text; ++sets; }
    QString text() override { failIfBusy(); ++reads; return m_text; }

    void put(const QString &text) { m_text = text; }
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
};
