/*
 * Pure functions on a three-place history: each works on values and returns a new history, so the
 * caller must store the result.
 */
#include "historyrules.h"

HistoryRules::Stacked HistoryRules::stack_old_list(const History &history, qint16 old, qint16 entered)
{
    History h = history;
    if (h[0] == old || h[1] == old || h[2] == old)
        return {history, true};
    // Leaving 1 with history {4, 7, 2}: entering 7 gives {1, 4, 2}, entering 2 gives {1, 4, 7}.
    if (h[0] == entered || h[0] == -1) {
        h[0] = old;
    } else if (h[1] == entered || h[1] == -1) {
        h[1] = h[0];
        h[0] = old;
    } else {
        h[2] = h[1];
        h[1] = h[0];
        h[0] = old;
    }
    return {h, false};
}

HistoryRules::Switched HistoryRules::historySwitch(qint16 current, const History &history, double held)
{
    const History &h = history;
    if (h[0] == -1)
        return {current, history};
    if (h[1] != -1 && held >= backTwoHold) {
        if (h[2] != -1 && held >= backThreeHold)
            return {h[2], {current, h[0], h[1]}};
        return {h[1], {current, h[0], h[2]}};
    }
    return {h[0], {current, h[1], h[2]}};
}

double HistoryRules::heldTime(double pressedAt, double now)
{
    const double held = now - pressedAt;
    // Pressed at 86399.8 and released at 0.3, the difference is -86399.5, which becomes 0.5.
    return held < 0 ? held + 24 * 60 * 60 : held;
}
