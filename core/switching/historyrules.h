#pragma once

#include <QtGlobal>

#include <array>

// The arithmetic of the list history: the three lists left most recently
// (zero-based numbers, place 0 the latest, -1 an empty place), what leaving a
// list does to it, and where the history key goes for how long it was held.
namespace HistoryRules {

using History = std::array<qint16, 3>;

inline constexpr History emptyHistory{qint16(-1), qint16(-1), qint16(-1)};

// The shortest hold of the history key that goes back two lists, and three.
inline constexpr double backTwoHold = 0.5;
inline constexpr double backThreeHold = 0.9;

struct Stacked
{
    History history;
    // The list being left already stood in the history: nothing was changed.
    bool broken = false;
};

// Leaving list `old` for list `entered`: `old` becomes the latest place. The
// entered list leaves the history when it stood in the first or second place;
// from the third it drops out as the others move down.
Stacked stack_old_list(const History &history, qint16 old, qint16 entered);

struct Switched
{
    qint16 listNumber;
    History history;
};

// The history key released after `held` seconds on list `current`: a short
// press swaps with the latest list; from 0.5 s it goes back two lists, from
// 0.9 s three, when the history holds that many. The lists passed over move
// down in the history. An empty history changes nothing.
Switched historySwitch(qint16 current, const History &history, double held);

// Seconds from `pressedAt` to `now`, both times of day; a hold across
// midnight counts as one.
double heldTime(double pressedAt, double now);

} // namespace HistoryRules
