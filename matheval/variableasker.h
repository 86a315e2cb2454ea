#pragma once

#include <optional>
#include <string>

namespace matheval {

/// Asks the user for the value of one variable. The evaluator window
/// implements it with its "supply variable" window; the command-line front
/// end answers from its --var options.
class VariableAsker
{
public:
    virtual ~VariableAsker() = default;

    /// Asks for a value and returns once the user has answered.
    /// name is the variable as written ("<x>"), prompt the text to show
    /// ("enter a value for <X>"), offeredValue the remembered value to put in
    /// the value box (empty when there is none). Returns the text the user
    /// accepted, an empty text when the window was closed, or std::nullopt
    /// when the user backed out. Anything that is not a number text is
    /// refused with "Missing variable value".
    virtual std::optional<std::string> askValue(const std::string &name, const std::string &prompt,
                                                const std::string &offeredValue) = 0;
};

} // namespace matheval
