#include "windowlayout.h"

#include "controltable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using ControlTable::ControlRow;
using ControlTable::kept;

int WindowLayout::toPixels(int twips)
{
    return int(std::lround(double(twips) / twipsPerPixel));
}

QRect WindowLayout::toPixels(const QRect &twips)
{
    return QRect(toPixels(twips.left()), toPixels(twips.top()), toPixels(twips.width()),
                 toPixels(twips.height()));
}

int WindowLayout::toTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

QRect WindowLayout::toTwips(const QRect &pixels)
{
    return QRect(toTwips(pixels.left()), toTwips(pixels.top()), toTwips(pixels.width()),
                 toTwips(pixels.height()));
}

const QStringList &WindowLayout::controlNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const ControlRow &row : ControlTable::rows())
            out.append(QLatin1String(row.name));
        return out;
    }();
    return names;
}

QString WindowLayout::frameOf(const QString &control)
{
    const ControlRow *row = ControlTable::row(control);
    return row ? QString::fromLatin1(row->frame) : QString();
}

QRect WindowLayout::designPlace(const QString &control)
{
    const ControlRow *row = ControlTable::row(control);
    return row ? QRect(row->left, row->top, row->width, row->height) : QRect();
}

std::optional<WindowLayout::TopHeight> WindowLayout::modePlace(const QString &control, bool compact)
{
    const ControlRow *row = ControlTable::row(control);
    if (!row)
        return std::nullopt;
    const ControlTable::ModePlace &mode = compact ? row->compact : row->normal;
    if (mode.top == kept)
        return std::nullopt;
    TopHeight place;
    place.top = mode.top;
    if (mode.height != kept)
        place.height = mode.height;
    return place;
}

double WindowLayout::buttonPointSize(bool compact)
{
    return compact ? 7.0 : 8.0;
}

QSize WindowLayout::minimumSize()
{
    return QSize(minimumWidth, minimumHeight);
}

QSize WindowLayout::clampedSize(const QSize &outer, bool maximized)
{
    if (maximized)
        return outer;
    return outer.expandedTo(minimumSize());
}

std::optional<int> WindowLayout::rightColumnLeft(const QString &control, int width)
{
    const ControlRow *row = ControlTable::row(control);
    if (!row || row->fromRight == kept)
        return std::nullopt;
    return std::abs(width - row->fromRight);
}

QRect WindowLayout::placeOf(const QString &control, int width, bool compact)
{
    QRect place = designPlace(control);
    if (place.isNull())
        return place;
    if (const std::optional<int> left = rightColumnLeft(control, width))
        place.moveLeft(*left);
    if (const std::optional<TopHeight> mode = modePlace(control, compact)) {
        place.moveTop(mode->top);
        if (mode->height)
            place.setHeight(*mode->height);
    }
    return place;
}

QRect WindowLayout::listPlace(const QSize &outer)
{
    const QRect design = designPlace(QStringLiteral("List1"));
    return QRect(design.left(), design.top(), std::max(0, outer.width() - listWidthMargin),
                 std::max(0, outer.height() - listHeightMargin));
}

QRect WindowLayout::noteboxPlace(const QSize &outer)
{
    QRect place = designPlace(QStringLiteral("notebox"));
    place.moveLeft(*rightColumnLeft(QStringLiteral("notebox"), outer.width()));
    place.moveTop(outer.height() - noteboxAboveBottom);
    return place;
}

bool WindowLayout::noteboxVisible(int top, bool compact)
{
    return top >= (compact ? noteboxClearTopCompact : noteboxClearTop);
}
