/*
 * Checks the order of tokens before anything is computed. A Scanner walks once over neighbouring
 * pairs and collects flags in Findings, together with a single position shared by the rules.
 * checkSyntax then turns the flags into one message by a fixed ranking, so the kind of error and
 * the token number in a message can come from different rules.
 */
#include "syntaxcheck.h"

namespace matheval {

namespace {

// What one run of the check has found. Every rule that fires writes its own
// token number into the one position, so the last writer is reported.
struct Findings
{
    bool missingArgument = false;
    bool missingOperator = false;
    bool adjacentOperands = false;
    bool consecutiveOperators = false;
    bool emptyParentheses = false;
    bool operationSeen = false;
    int position = 0;
};

bool isOperand(TokenKind kind)
{
    return kind == TokenKind::Number || kind == TokenKind::Constant || kind == TokenKind::Variable;
}

class Scanner
{
public:
    explicit Scanner(const TokenTable &tokens) : m_tokens(tokens) {}

    Findings run()
    {
        for (int i = 0; i + 1 < m_tokens.count(); ++i)
            scanPair(i);
        // The pair loop ends one token early because it looks at i + 1. An operator or function in
        // last place has nothing after it and is caught here; the table must not be empty.
        const TokenKind last = m_tokens.kind(m_tokens.count() - 1);
        if (last == TokenKind::Operator || last == TokenKind::Function)
            flag(m_found.missingArgument, m_tokens.count());
        return m_found;
    }

private:
    TokenKind kind(int i) const { return m_tokens.kind(i); }
    bool is(int i, const char *text) const { return m_tokens.text(i) == text; }
    bool operand(int i) const { return isOperand(kind(i)); }
    bool isOp(int i) const { return kind(i) == TokenKind::Operator; }
    bool isFunction(int i) const { return kind(i) == TokenKind::Function; }

    // The reference must name a flag inside m_found, or the finding is lost when run() returns it.
    void flag(bool &which, int position)
    {
        which = true;
        m_found.position = position;
    }

    void scanPair(int i)
    {
        const int next = i + 1;
        // Positions are 1-based, so i + 1 names the current token and i + 2 the next. For "2 3"
        // this rule writes 1, then rule E writes 2, and the message reads "Missing operator at
        // token 2".
        if (operand(i) && !(is(next, ")") || isOp(next)))
            flag(m_found.missingOperator, i + 1); // A
        if (operand(i) && i > 0 && !(is(i - 1, "(") || isFunction(i - 1) || isOp(i - 1)))
            flag(m_found.missingOperator, i + 1); // B
        if (isFunction(i)) { // C
            m_found.operationSeen = true;
            if (!(is(next, "(") || operand(next)))
                flag(m_found.missingArgument, i + 1);
        }
        if (isOp(i) && i > 0)
            checkOperator(i);
        if (operand(i) && operand(next))
            flag(m_found.adjacentOperands, i + 2); // E
        if (isOp(i) && isOp(next))
            flag(m_found.consecutiveOperators, i + 2); // F
        if (is(i, "(") && is(next, ")"))
            flag(m_found.emptyParentheses, i + 2); // G
    }

    // Rules D1 and D2: an operator needs an operand on both sides.
    void checkOperator(int i)
    {
        m_found.operationSeen = true;
        // Once an argument is known to be missing, D1 and D2 stay silent and no longer move the
        // position, though other rules still can.
        if (!m_found.missingArgument && !(is(i - 1, ")") || operand(i - 1)))
            flag(m_found.missingArgument, i + 1);
        const int next = i + 1;
        if (!m_found.missingArgument && !(is(next, "(") || operand(next) || isFunction(next)))
            flag(m_found.missingArgument, i + 1);
    }

    const TokenTable &m_tokens;
    Findings m_found;
};

} // namespace

std::string checkSyntax(const TokenTable &tokens)
{
    if (tokens.count() < 1)
        return {};
    Findings found = Scanner(tokens).run();
    if (found.missingArgument)
        return "Missing argument at token " + std::to_string(found.position);
    if (found.missingOperator)
        return "Missing operator at token " + std::to_string(found.position);
    // An expression without any operation is refused as well. For a lone "5" no rule has set a
    // position, so the token count is used and the message names token 1.
    if (found.adjacentOperands || !found.operationSeen) {
        if (found.position == 0)
            found.position = tokens.count();
        return "Missing operator or function at token " + std::to_string(found.position);
    }
    if (found.consecutiveOperators)
        return "Consecutive operators at token " + std::to_string(found.position);
    // Reached only when an operation was seen: "sin ( )" is reported here at token 3, whereas "(
    // )" already ends in the message above.
    if (found.emptyParentheses)
        return "Empty parentheses at token " + std::to_string(found.position);
    return {};
}

} // namespace matheval
