#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The arithmetic of the main window's two layouts, in twips, on the places
// of the control table (ControlTable). Places of controls inside a frame are
// relative to the frame; the window's width and height are its outer size.
namespace WindowLayout {

inline constexpr int twipsPerPixel = 15;

// The window's outer size in the design: it opens at this size before its
// place is set, and its first layout is for this width.
inline constexpr QSize designSize{6630, 12240};
// The size the window is held to unless maximised.
inline constexpr int minimumWidth = 3000;
inline constexpr int minimumHeight = 2650;

// What the window's outer size leaves the list: the right-hand column, the
// margins and the window's edges take the rest.
inline constexpr int listWidthMargin = 1750;
inline constexpr int listHeightMargin = 600;
// The status line's top stands this far above the window's outer bottom.
inline constexpr int noteboxAboveBottom = 780;
// The lowest top at which the status line clears the help label, in the
// normal and in the compact layout.
inline constexpr int noteboxClearTop = 12160;
inline constexpr int noteboxClearTopCompact = 10550;

// Twips to device-independent pixels, rounded to the nearest pixel, and back.
int toPixels(int twips);
QRect toPixels(const QRect &twips);
int toTwips(int pixels);
QRect toTwips(const QRect &pixels);

// Every placed control, by name, frames before the controls they hold.
const QStringList &controlNames();
// The frame that holds `control`, or the empty text for the window itself.
QString frameOf(const QString &control);

// The place of `control` in the design (normal) layout; null for an unknown name.
QRect designPlace(const QString &control);

// The top and height that a layout gives `control`; the height is absent
// where the layout keeps it.
struct TopHeight
{
    int top = 0;
    std::optional<int> height;
};
std::optional<TopHeight> modePlace(const QString &control, bool compact);

// The point size of the command buttons' font.
double buttonPointSize(bool compact);

// The size the window is held to: never below minimumWidth x minimumHeight
// unless maximised.
QSize minimumSize();
QSize clampedSize(const QSize &outer, bool maximized);

// The left of a control of the right-hand column in a window `width` wide,
// never negative; nothing for a control that stays where it is.
std::optional<int> rightColumnLeft(const QString &control, int width);

// The place of `control` (other than List1 and the status line) after a
// resize to `width` in the layout `compact` selects.
QRect placeOf(const QString &control, int width, bool compact);

// The list fills what the column leaves.
QRect listPlace(const QSize &outer);
// The status line stands near the bottom and shows only when it clears the
// help label.
QRect noteboxPlace(const QSize &outer);
bool noteboxVisible(int top, bool compact);

} // namespace WindowLayout
