#pragma once

#include <QList>
#include <Qt>

#include <optional>

// One key going down or coming up, as the list's key handlers see it.
// `timestamp` is the desktop's time of the event in milliseconds; 0 means
// the desktop gave none.
struct KeyStroke
{
    bool down = false;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp = 0;
    bool autoRepeat = false;

    friend bool operator==(const KeyStroke &, const KeyStroke &) = default;
};

// Tells the real release of a held key from its repeating. X repeats a held
// key as a release and a press with the same timestamp; the toolkit marks the
// pair as a repeat only when the press has already arrived when it looks, so
// on a busy machine the pair may come unmarked. A release whose key acts on
// coming up is therefore kept back for `waitMs`: a press of the same key with
// the same timestamp in that time shows it was a repeat, and both come out
// marked as such; otherwise the release comes out as it was, when the wait
// ends or when another key event comes first (so the order stays).
class KeyRepeatFilter
{
public:
    static constexpr int waitMs = 40;

    // Takes the next key event. `releaseActs`: the stroke is a release whose
    // key does something on coming up. Gives the strokes to act on now, in
    // order: a release kept back earlier that this stroke does not match
    // comes first.
    QList<KeyStroke> take(const KeyStroke &stroke, bool releaseActs);
    // The wait is over: gives the release kept back, if any.
    std::optional<KeyStroke> waitEnded();
    // A release is kept back, waiting for its press.
    bool waiting() const { return m_kept.has_value(); }

private:
    std::optional<KeyStroke> m_kept;
};
