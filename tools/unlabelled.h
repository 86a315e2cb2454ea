#pragma once

#include "textrules.h"

// The text of a list row ready to run or to evaluate: spaces trimmed, then
// clean_string (control characters turned into spaces, spaces trimmed), then
// a leading label in square brackets dropped with the spaces after it.
// "[docs] /srv/work" gives "/srv/work", "[x]" the empty text, "a [b] c" itself.
//
// A text over the text-function limit keeps its control characters, as
// clean_string leaves such a text, and comes back with `overLimit` set: the
// caller announces it ("function limit 64k"). The label still goes.
TextRules::Result unlabelledText(const QString &rowText);
