#pragma once

#include <string>
#include <string_view>

// The steps that work on the expression as plain text, before it is split.
namespace matheval {

/// The longest expression, after normalisation, that the evaluator takes.
inline constexpr std::size_t maxExpressionLength = 500;

/// Puts a space on both sides of every parenthesis, so "(1+2)" splits.
std::string spaceParentheses(std::string_view text);

/// Lower-cases ASCII letters, turns every run of spaces, CRs and LFs between
/// two other characters into one space and drops leading and trailing ones.
std::string normaliseSpacing(std::string_view text);

struct CharacterCheck
{
    std::string message; // empty when every character is allowed
    int position = 0;    // 1-based position of the first bad character, or 0
};

/// Finds the first character the evaluator does not know.
CharacterCheck checkCharacters(std::string_view text);

/// Length, parenthesis, decimal point and sign checks; the message of the
/// first that fails, or an empty text.
std::string checkLayout(std::string_view text);

/// Removes spaces (only spaces) from both ends.
std::string_view trimSpaces(std::string_view text);

} // namespace matheval
