#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace matheval {

/// What a term of the expression is; the codes are those of the token listing.
enum class TokenKind : std::int16_t {
    None = 0,
    Number = 1,
    Constant = 2,
    Operator = 3,
    Function = 4,
    Bracket = 5,
    Variable = 6,
};

/// The word the listings show for a kind; empty for TokenKind::None.
const char *kindWord(TokenKind kind);

/// The terms of one expression in order. Slots past the count hold an empty
/// text and kind None; the last slot is never filled, so a look at the token
/// after the last one always stays inside the table.
class TokenTable
{
public:
    static constexpr int maxTokens = 200;

    int count() const { return m_count; }
    const std::string &text(int index) const { return m_text[slot(index)]; }
    TokenKind kind(int index) const { return m_kind[slot(index)]; }

    /// Empties every slot.
    void clear();
    /// Appends a term of kind None; false when the table is full.
    bool append(const std::string &text);
    void set(int index, std::string text, TokenKind kind);
    void setKind(int index, TokenKind kind);
    /// Removes n tokens from position p on, moving the later ones down.
    void remove(int p, int n);

private:
    static std::size_t slot(int index);

    std::array<std::string, maxTokens + 1> m_text;
    std::array<TokenKind, maxTokens + 1> m_kind{};
    int m_count = 0;
};

} // namespace matheval
