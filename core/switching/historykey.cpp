/*
 * Keeps one optional press time: the first press sets it, and a real release turns it into a
 * duration and clears it.
 */
#include "historykey.h"

#include "historyrules.h"

void HistoryKey::press(double now)
{
    if (!m_pressedAt)
        m_pressedAt = now;
}

std::optional<double> HistoryKey::release(double now, bool autoRepeat)
{
    if (autoRepeat)
        return std::nullopt;
    const double held = m_pressedAt ? HistoryRules::heldTime(*m_pressedAt, now) : now;
    m_pressedAt.reset();
    return held;
}
