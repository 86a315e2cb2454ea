#include "tokentable.h"

#include <algorithm>
#include <utility>

namespace matheval {

const char *kindWord(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Number: return "number";
    case TokenKind::Constant: return "constant";
    case TokenKind::Operator: return "operator";
    case TokenKind::Function: return "function";
    case TokenKind::Bracket: return "bracket";
    case TokenKind::Variable: return "variable";
    case TokenKind::None: break;
    }
    return "";
}

std::size_t TokenTable::slot(int index)
{
    // An index outside the table reads the never-filled last slot.
    if (index < 0 || index >= maxTokens)
        return maxTokens;
    return static_cast<std::size_t>(index);
}

void TokenTable::clear()
{
    for (int i = 0; i < maxTokens; ++i) {
        m_text[i].clear();
        m_kind[i] = TokenKind::None;
    }
    m_count = 0;
}

bool TokenTable::append(const std::string &text)
{
    if (m_count >= maxTokens)
        return false;
    m_text[m_count] = text;
    m_kind[m_count] = TokenKind::None;
    ++m_count;
    return true;
}

void TokenTable::set(int index, std::string text, TokenKind kind)
{
    if (index < 0 || index >= m_count)
        return;
    m_text[index] = std::move(text);
    m_kind[index] = kind;
}

void TokenTable::setKind(int index, TokenKind kind)
{
    if (index < 0 || index >= m_count)
        return;
    m_kind[index] = kind;
}

void TokenTable::remove(int p, int n)
{
    if (p < 0 || n <= 0 || p >= m_count)
        return;
    n = std::min(n, m_count - p);
    for (int i = p; i < m_count - n; ++i) {
        m_text[i] = std::move(m_text[i + n]);
        m_kind[i] = m_kind[i + n];
    }
    for (int i = m_count - n; i < m_count; ++i) {
        m_text[i].clear();
        m_kind[i] = TokenKind::None;
    }
    m_count -= n;
}

} // namespace matheval
