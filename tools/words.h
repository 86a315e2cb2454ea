#pragma once

#include <QString>

#include <array>

// The words of a text in 21 slots, the slots after the last word empty.
using WordSlots = std::array<QString, 21>;

// Words are runs of characters separated by one or more spaces (tabs are
// word characters); a double-quoted run is one word with its quotes and
// inner spaces, a missing closing quote supplied. Words after the 21st are
// dropped.
WordSlots splitWords(const QString &text);
