#pragma once

#include "clipboardchange.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// What the clipboard history does with each new clipboard text, as pure
// functions: which list takes it, whether it is kept, and what is written.
namespace CaptureRules {

// A capture list holds at most this many items; the oldest goes first.
inline constexpr int maxItems = 1000;

// The list (1 to 99) that the settings value of "capture" names; 0, off,
// for anything else.
int listFromSetting(QStringView value);

// The value of the command line's --capture: "off" gives 0, a list number
// from 1 to 99 that number; nothing for any other value.
std::optional<int> listFromOption(QStringView value);

enum class Verdict {
    // Appended to the list.
    Appended,
    // Appended, with the oldest items erased so the list keeps 1000.
    AppendedErasingOldest,
    // The text was already there when the watch began.
    NotNew,
    // No text, or nothing left of it as an item.
    NoText,
    // The program put the text there itself.
    OwnCopy,
    // A password manager marked it as secret.
    Secret,
    // The same as the list's newest item.
    Repeat,
};

// Whether a change can be kept at all, whatever the list holds.
bool mayKeep(const ClipboardChange &change, Verdict *why = nullptr);

// The item a clipboard text becomes, by the rules of a new item: line
// breaks become spaces, a text over the item length is cut.
QString itemText(const QString &clipboardText);

struct Plan
{
    Verdict verdict = Verdict::NoText;
    // Appended: the bytes to append. AppendedErasingOldest: the list file's
    // whole new content. Otherwise empty.
    QByteArray bytes;

    bool writes() const { return verdict == Verdict::Appended || verdict == Verdict::AppendedErasingOldest; }
};

// What capturing `change` does to a capture list file holding `listBytes`
// (empty for a missing file). Blank lines are no items: they are dropped
// when the file is rewritten, as a load cleanses them.
Plan plan(const ClipboardChange &change, QByteArrayView listBytes);

} // namespace CaptureRules
