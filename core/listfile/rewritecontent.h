#pragma once

#include "listcontent.h"
#include "listitems.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The computations of the list store's own rewrites, as pure functions of the
// old bytes (ListRewrite runs them).
namespace RewriteContent {

// Every line of `old` but the blank ones, all of them, also beyond the lines
// a load examines.
void withoutBlankLines(const QByteArray &old, ListContent &out);

// The items in `order` (output position to item index, -1 marking no item),
// each with the bytes it was loaded from; then the non-blank lines of `old`
// beyond the first `loadedLines`, which the user cannot see and which must
// not be lost. Returns the new position of the item `current` (unchanged when
// `order` does not hold it).
qint16 inOrder(const QByteArray &old, int loadedLines, const ListItems &items, const QList<qint16> &order,
               qint16 current, ListContent &out);

} // namespace RewriteContent
