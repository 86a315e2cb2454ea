#pragma once

#include <QString>

#include <array>
#include <optional>

// The words of a text in 21 slots, the slots after the last word empty.
using WordSlots = std::array<QString, 21>;

// Words are runs of characters separated by spaces (tabs are word
// characters); a double-quoted run is one word with its quotes and inner
// spaces, a missing closing quote supplied. Words after the 21st are dropped.
WordSlots splitWords(const QString &text);

// Word `n` (1 to 9) of `text`, empty past the last word; nothing for any
// other `n`.
std::optional<QString> wordOf(const QString &text, int n);

// Word `n` (1 to 9) and the words after it up to the 20th, joined by single
// spaces; nothing for any other `n`.
std::optional<QString> wordsFrom(const QString &text, int n);
