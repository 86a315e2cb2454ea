#pragma once

#include <QList>
#include <QRect>

// Where a window asked to stand at a saved or default place goes on the
// screens there are. All in twips; `asked` is the window's outer place.
namespace WindowPlace {

// On screens whose available areas are `screens` (the primary screen
// first): a window that lies wholly within those areas stands at `asked`,
// to the twip. Otherwise it moves onto the screen that holds the most of it
// (the primary screen when none holds any of it), as near the asked place as
// it goes: it keeps its size where that fits the screen's area and is fitted
// to the area where it does not. With no screen known the asked place stands.
QRect placeOnScreen(const QRect &asked, const QList<QRect> &screens);

} // namespace WindowPlace
