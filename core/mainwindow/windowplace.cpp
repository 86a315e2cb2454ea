#include "windowplace.h"

#include <algorithm>

namespace {

qint64 areaOf(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// Whether the areas together hold all of `place`. Screens side by side do
// not overlap, and mirrored screens share one area, which counts once.
bool heldWhole(const QRect &place, const QList<QRect> &screens)
{
    QList<QRect> seen;
    qint64 held = 0;
    for (const QRect &area : screens) {
        if (seen.contains(area))
            continue;
        seen.append(area);
        held += areaOf(place.intersected(area));
    }
    return held >= areaOf(place);
}

} // namespace

QRect WindowPlace::placeOnScreen(const QRect &asked, const QList<QRect> &screens)
{
    if (screens.isEmpty() || heldWhole(asked, screens))
        return asked;
    const QRect *home = &screens.first();
    qint64 most = 0;
    for (const QRect &area : screens) {
        const qint64 onIt = areaOf(asked.intersected(area));
        if (onIt > most) {
            home = &area;
            most = onIt;
        }
    }
    QRect place = asked;
    place.setWidth(std::min(asked.width(), home->width()));
    place.setHeight(std::min(asked.height(), home->height()));
    place.moveLeft(std::clamp(asked.left(), home->left(), home->left() + home->width() - place.width()));
    place.moveTop(std::clamp(asked.top(), home->top(), home->top() + home->height() - place.height()));
    return place;
}
