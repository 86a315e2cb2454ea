#pragma once

#include "controls.h"

#include <QWidget>

// Shows the one window of kind `Window` that stands open on `owner`, or a new
// one centred on it when none does, and brings it forward. A window of the
// kind that is closing (hidden, not yet gone) is not taken again.
template<typename Window, typename Logic>
Window *showOneWindowOfAKind(const Logic &logic, QWidget *owner)
{
    Window *window = nullptr;
    for (Window *shown : owner->findChildren<Window *>(Qt::FindDirectChildrenOnly)) {
        if (shown->isVisible())
            window = shown;
    }
    if (!window) {
        window = new Window(logic, owner);
        Controls::centreOn(window, owner);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
