#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sort key of a word: its characters lower-cased, keeping only a-z and
// 0-9, at most 30 of them. Words are runs of characters that are neither a
// space nor a tab, numbered from 1.
inline constexpr int sortKeyLength = 30;
// Items are ranked on at most this many words.
inline constexpr int sortPassLimit = 11;
// Positions of the order array: one per item slot of a list.
inline constexpr int writeOrderSize = 1001;

// The key of word `n` of `text`; empty when there is no word `n` or it holds
// no letter or digit.
QString sortWordKey(const QString &text, int n);

// The keys of words 1 to `count` of `text` in one reading of the text, each
// as `sortWordKey` gives it.
QStringList sortWordKeys(const QString &text, int count);

// The order array of a sort of `texts` (the items in file order, at most
// 1000): position in the new file to index in `texts`, -1 for a position
// that holds no item; `writeOrderSize` positions.
//
// Items ascend by the key of their first word, then of their second, and so
// on, a missing or keyless word (ranked as one space) before any key. Words
// are compared only while the last word compared had two equal keys that
// were not that space, and at most `sortPassLimit` of them; items still equal
// keep their file order. With `invertOrder` the file is written the other
// way round, so the display (newest on top) still shows the smallest first.
QList<qint16> sortOrder(const QStringList &texts, bool invertOrder);
