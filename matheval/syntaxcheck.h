#pragma once

#include "tokentable.h"

#include <string>

namespace matheval {

/// Looks at every token with its neighbours and rejects sequences that
/// cannot be evaluated. Returns the message, or an empty text when the
/// sequence passes. The table must hold at least one token.
std::string checkSyntax(const TokenTable &tokens);

} // namespace matheval
