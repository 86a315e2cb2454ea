/*
 * Prepares and checks an expression as plain text, with free functions that share no state. The
 * character check accepts lower-case letters only and the layout check looks for single spaces, so
 * both expect text that normaliseSpacing has been through. The checks report failure through a
 * message, which is empty on success.
 */
#include "textsteps.h"

namespace matheval {

namespace {

// A tab is not a blank here, so it stays in the text and isAllowed then rejects it.
bool isBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

bool isAllowed(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ')
        return true;
    return std::string_view(".+-*/\\^()<>").find(c) != std::string_view::npos;
}

// Counts "(" up and ")" down; the message when the count goes wrong.
std::string checkParentheses(std::string_view text)
{
    long depth = 0;
    for (char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth < 0)
            return "Syntax - misplaced parenthesis";
    }
    return depth != 0 ? "Syntax - unbalanced parentheses" : "";
}

bool hasAdjacentSigns(std::string_view text)
{
    // Only signs that touch are found; "2 - -3" passes because of the space between them.
    for (std::string_view pair : {"--", "++", "+-", "-+"}) {
        if (text.find(pair) != std::string_view::npos)
            return true;
    }
    return false;
}

} // namespace

std::string spaceParentheses(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '(' || c == ')') {
            out += ' ';
            out += c;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string normaliseSpacing(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (char c : text) {
        if (isBlank(c)) {
            // A blank is only remembered, and written once another character follows. That drops
            // leading and trailing blanks, so "  A  + b " becomes "a + b".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

CharacterCheck checkCharacters(std::string_view text)
{
    CharacterCheck check;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isAllowed(text[i])) {
            check.position = static_cast<int>(i + 1);
            check.message = "Invalid character at position " + std::to_string(check.position);
            break;
        }
    }
    return check;
}

std::string checkLayout(std::string_view text)
{
    if (text.size() > maxExpressionLength)
        return "Expression too long";
    std::string message = checkParentheses(text);
    if (!message.empty())
        return message;
    // A point must not end a number inside the expression: "5. + 2" is refused, while ".5 + 2"
    // passes.
    if (text.find(". ") != std::string_view::npos)
        return "Syntax - misplaced decimal point";
    if (hasAdjacentSigns(text))
        return "Syntax - adjacent signs";
    return {};
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view trimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace matheval
