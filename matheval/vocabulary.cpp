#include "vocabulary.h"

namespace matheval {

Vocabulary::Vocabulary()
    : m_entries{{
          {"+", TokenKind::Operator},
          {"-", TokenKind::Operator},
          {"*", TokenKind::Operator},
          {"/", TokenKind::Operator},
          {"\\", TokenKind::Operator},
          {"^", TokenKind::Operator},
          {"exp", TokenKind::Operator},
          {"mod", TokenKind::Operator},
          {"pi", TokenKind::Constant},
          {"e", TokenKind::Constant},
          {"log", TokenKind::Function},
          {"sin", TokenKind::Function},
          {"cos", TokenKind::Function},
          {"tan", TokenKind::Function},
          {"abs", TokenKind::Function},
          {"sqrt", TokenKind::Function},
          {"int", TokenKind::Function},
      }}
{
    const std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < variableNameCount; ++i)
        m_variableNames[i] = std::string("<") + letters[i] + '>';
}

TokenKind Vocabulary::kindOf(std::string_view word) const
{
    for (const Entry &entry : m_entries) {
        if (word == entry.word)
            return entry.kind;
    }
    return TokenKind::None;
}

bool Vocabulary::isVariableName(std::string_view text) const
{
    for (const std::string &name : m_variableNames) {
        if (text == name)
            return true;
    }
    return false;
}

std::string Vocabulary::listing() const
{
    std::string out;
    for (const Entry &entry : m_entries) {
        out += padRight(kindWord(entry.kind), 20);
        out += entry.word;
        out += '\r';
    }
    out += "variable             <x>  <y>  etc.";
    out += '\r';
    out += "parentheses      (   )  as required";
    return out;
}

std::string padRight(std::string_view text, std::size_t width)
{
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

} // namespace matheval
