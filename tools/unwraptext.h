#pragma once

#include <QString>

// `text` without one enclosing pair of quotes or brackets (" ", ' ', ( ),
// { }, [ ], < >) when its first and last characters form one; otherwise
// `text` itself. Only the two end characters are looked at. A text of one
// character has no pair around anything and comes back unchanged.
QString unwrapText(const QString &text);
