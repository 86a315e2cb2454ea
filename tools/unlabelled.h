#pragma once

#include <QString>

// The text of a list row ready to run or to evaluate: spaces trimmed,
// control characters turned into spaces and spaces trimmed again (as
// clean_string does), then a leading label in square brackets dropped with
// the spaces after it: "[docs] /srv/work" gives "/srv/work", "[x]" the empty
// text, "a [b] c" itself.
//
// A text over the text-function limit keeps its control characters, as
// clean_string leaves such a text; `tooLongToClean`, when given, then tells
// the caller to announce it ("function limit 64k").
QString unlabelledText(const QString &rowText, bool *tooLongToClean = nullptr);
