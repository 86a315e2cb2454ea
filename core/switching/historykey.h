#pragma once

#include <optional>

// How long the history key was held: from its first press to its real
// release. A desktop that repeats a held key sends further presses, and on X
// a release before each repeated press; those neither restart nor end the
// hold. Times are times of day in seconds.
class HistoryKey
{
public:
    // The key went down; a press while the key is held keeps the first time.
    void press(double now);
    // The key came up. Gives the seconds held for the real release, nothing
    // for a release that only belongs to the key's repeating. A release with
    // no press recorded counts from midnight.
    std::optional<double> release(double now, bool autoRepeat);

    bool held() const { return m_pressedAt.has_value(); }

private:
    std::optional<double> m_pressedAt;
};
