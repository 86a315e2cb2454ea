#pragma once

#include "tokentable.h"

#include <array>
#include <string>
#include <string_view>

namespace matheval {

/// The words the evaluator knows, in the order of the vocabulary listing,
/// and the 26 variable names "<a>" to "<z>".
class Vocabulary
{
public:
    struct Entry
    {
        std::string_view word;
        TokenKind kind;
    };
    static constexpr int wordCount = 17;
    static constexpr int variableNameCount = 26;

    Vocabulary();

    /// The kind of a known word, or TokenKind::None.
    TokenKind kindOf(std::string_view word) const;
    /// True for "<a>" to "<z>".
    bool isVariableName(std::string_view text) const;

    const std::array<Entry, wordCount> &entries() const { return m_entries; }
    const std::string &variableName(int index) const { return m_variableNames[index]; }

    /// The listing the Vocabulary button shows, lines ended by CR.
    std::string listing() const;

private:
    std::array<Entry, wordCount> m_entries;
    std::array<std::string, variableNameCount> m_variableNames;
};

/// text padded with spaces to width characters (never cut).
std::string padRight(std::string_view text, std::size_t width);

} // namespace matheval
