#pragma once

#include <array>
#include <string>
#include <string_view>

namespace matheval {

/// The distinct variables of the expression in order of first appearance,
/// and the value last given to the variable in each slot. The values
/// outlive the expression: a later expression offers, for its k-th
/// variable, the value given to the k-th variable before.
struct VariableSlots
{
    static constexpr int maxVariables = 10;

    std::array<std::string, maxVariables + 1> names;
    std::array<double, maxVariables + 1> values{};
    int count = 0;

    /// The slot of a name among the used ones, or -1.
    int find(std::string_view name) const
    {
        for (int k = 0; k < count && k < maxVariables; ++k) {
            if (names[k] == name)
                return k;
        }
        return -1;
    }

    /// Empties the names; the values stay.
    void clearNames()
    {
        for (std::string &name : names)
            name.clear();
        count = 0;
    }
};

} // namespace matheval
