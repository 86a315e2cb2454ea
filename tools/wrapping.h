#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The wrap pairs the option picker offers, one per row; rows 0, 7 and 8 are
// empty and choose nothing.
QStringList wrapOptionRows();

// The row the picker starts on: an empty one, so that Enter at once changes nothing.
inline constexpr int wrapPreselectedRow = 8;

// `text` between the opening and closing characters of picker row `row`;
// nothing when the row chooses no pair (rows 0, 7, 8, -1 and any other).
std::optional<QString> wrapText(const QString &text, int row);

// `text` without its first and last characters when they are one of the
// pairs "" '' () {} [] <>; otherwise the text itself. A text of one
// character encloses nothing and comes back unchanged, even a lone quote.
QString unwrapText(const QString &text);
