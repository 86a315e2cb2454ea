#pragma once

#include <QString>

// `text` without its first and last characters when they are one of the
// pairs "" '' () {} [] <>; otherwise the text itself. Only the two end
// characters are looked at. A text of one character encloses nothing and
// comes back unchanged, even a lone quote.
QString unwrapText(const QString &text);
