#include "keyrepeatfilter.h"

#include <utility>

QList<KeyStroke> KeyRepeatFilter::take(const KeyStroke &stroke, bool releaseActs)
{
    QList<KeyStroke> out;
    if (m_kept) {
        const KeyStroke kept = *std::exchange(m_kept, std::nullopt);
        if (stroke.down && stroke.key == kept.key && stroke.timestamp == kept.timestamp) {
            // The second half of a repeat: the key is still held.
            KeyStroke repeat = stroke;
            repeat.autoRepeat = true;
            out.append(repeat);
            return out;
        }
        out.append(kept);
    }
    // Without a timestamp nothing can be matched; the release acts at once.
    if (!stroke.down && releaseActs && !stroke.autoRepeat && stroke.timestamp != 0)
        m_kept = stroke;
    else
        out.append(stroke);
    return out;
}

std::optional<KeyStroke> KeyRepeatFilter::waitEnded()
{
    return std::exchange(m_kept, std::nullopt);
}
