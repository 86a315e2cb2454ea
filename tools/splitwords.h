#pragma once

#include <QStringList>

// The number of word slots that splitWords fills.
inline constexpr int splitWordsSlots = 21;

// The words of `text`: runs of characters separated by one or more spaces
// (tabs are word characters), a double-quoted run counting as one word with
// its quotes and inner spaces (a missing closing quote is supplied). Always
// 21 slots; slots after the last word are empty and words after the 21st are
// dropped.
QStringList splitWords(const QString &text);
