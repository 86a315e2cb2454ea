#pragma once

#include "clipboard.h"

// The desktop clipboard through Qt (X11 CLIPBOARD selection, or Wayland).
class QtClipboard : public Clipboard
{
public:
    void clear() override;
    void setText(const QString &text) override;
    QString text() override;
    bool holdsSecret() override;
};
