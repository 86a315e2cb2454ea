/*
 * Computes an expression by shrinking its token table until one number is left. evaluateTokens
 * first replaces constants and variables with number text, then repeatedly picks the deepest
 * parenthesised range and reduces it operation by operation. Each result goes back into the table
 * as text, so later steps work with values rounded to 15 digits. The range and operation members
 * carry the state between the steps, which therefore depend on their order, and a nonempty m_error
 * stops the work.
 */
#include "tokenevaluator.h"

#include "numbertext.h"

#include <cmath>

namespace matheval {

namespace {

constexpr const char *piText = "3.14159265358979";
constexpr const char *eText = "2.71828182845905";
constexpr const char *outOfRange = "Result out of range";

// A higher number binds tighter, and 0 means the word is not an operator. Since mod ranks above ^,
// "2 ^ 7 mod 4" computes 7 mod 4 first and gives 2 ^ 3 = 8.
int priority(const std::string &word)
{
    if (word == "+" || word == "-")
        return 1;
    if (word == "*" || word == "/" || word == "\\")
        return 2;
    if (word == "^" || word == "exp")
        return 3;
    if (word == "mod")
        return 4;
    return 0;
}

// The number text of a result, or an empty text when the evaluator cannot
// carry on with it: not finite, or rounded to 15 digits past the largest double.
std::string resultText(double value)
{
    if (!std::isfinite(value))
        return {};
    std::string text = numberToText(value);
    // Rounding can push a finite value over the limit: the largest double is written as
    // 1.79769313486232E+308, which reads back as infinity. Smaller values cannot do this and skip
    // the second reading.
    if (std::fabs(value) > 1e308 && readNumberChecked(text).overflow)
        return {};
    return text;
}

// Remainder with the sign of x. The quotient is truncated as long as that is
// exact; beyond 2^53 the truncation would lose the remainder altogether.
double remainderOf(double x, double y)
{
    const double quotient = x / y;
    if (std::fabs(quotient) < 9007199254740992.0)
        return x - std::trunc(quotient) * y;
    return std::fmod(x, y);
}

} // namespace

TokenEvaluator::TokenEvaluator(TokenTable &tokens, const VariableSlots &variables)
    : m_tokens(tokens), m_variables(variables)
{
}

bool TokenEvaluator::evaluateTokens()
{
    m_mathResult = 0.0;
    m_error.clear();
    substituteConstants();
    if (m_error.empty())
        substituteVariables();
    while (m_error.empty()) {
        if (m_tokens.count() <= 1) {
            finishResult();
            break;
        }
        findInnermostRange();
        if (!m_error.empty())
            break;
        reduceRange();
    }
    return m_error.empty();
}

void TokenEvaluator::finishResult()
{
    // A table that starts with one token never passes through readOperand, so an oversized number
    // has to be caught here.
    const ReadResult result = readNumberChecked(m_tokens.text(0));
    if (result.overflow)
        m_error = outOfRange;
    else
        m_mathResult = result.value;
}

void TokenEvaluator::substituteConstants()
{
    for (int i = 0; i < m_tokens.count(); ++i) {
        if (m_tokens.kind(i) != TokenKind::Constant)
            continue;
        const std::string &word = m_tokens.text(i);
        if (word == "pi") {
            m_tokens.set(i, piText, TokenKind::Number);
        } else if (word == "e") {
            m_tokens.set(i, eText, TokenKind::Number);
        } else {
            m_error = "Unrecognised constant (" + word + ")";
            return;
        }
    }
}

void TokenEvaluator::substituteVariables()
{
    for (int i = 0; i < m_tokens.count(); ++i) {
        if (m_tokens.kind(i) != TokenKind::Variable)
            continue;
        const int slot = m_variables.find(m_tokens.text(i));
        if (slot < 0) {
            m_error = "Logic error (5)";
            return;
        }
        // The stored value enters the calculation through its text, so it too is rounded to 15
        // digits.
        m_tokens.set(i, numberToText(m_variables.values[slot]), TokenKind::Number);
    }
}

// Without parentheses the range is the whole table. In "2 * ( 3 + 4 )" the opening one has index 2
// and the closing one index 6, so the range runs from 3 to 5 with length 3.
void TokenEvaluator::findInnermostRange()
{
    m_rangeStart = 0;
    m_rangeEnd = m_tokens.count() - 1;
    m_rangeBracketed = false;
    int depth = 0;
    int greatestDepth = 0;
    bool open = false;
    for (int i = 0; i < m_tokens.count(); ++i) {
        const std::string &text = m_tokens.text(i);
        if (text == "(") {
            // The strict comparison keeps the first of several equally deep pairs, so they are
            // reduced from left to right.
            if (++depth > greatestDepth) {
                greatestDepth = depth;
                m_rangeBracketed = true;
                m_rangeStart = i + 1;
                // An end of 0 lies before any start set here, so a parenthesis that is never
                // closed fails the test after the loop. An empty pair fails it too, with its end
                // one below its start.
                m_rangeEnd = 0;
                open = true;
            }
        } else if (text == ")") {
            --depth;
            if (open) {
                m_rangeEnd = i - 1;
                open = false;
            }
        }
    }
    if (m_rangeEnd < m_rangeStart) {
        m_error = "Logic error (1)";
        return;
    }
    m_rangeLength = m_rangeEnd - m_rangeStart + 1;
}

void TokenEvaluator::reduceRange()
{
    while (m_rangeStart < m_rangeEnd) {
        chooseOperation();
        if (!m_error.empty())
            return;
        applyOperation();
        if (!m_error.empty())
            return;
        // m_opText may be left empty by the move; finishOperation fills it again for the next
        // operation, and the trace has already used it by now.
        m_tokens.set(m_opPosition, std::move(m_opText), TokenKind::Number);
        removeTokens(m_opPosition + 1, m_opSize - 1);
    }
    if (m_rangeBracketed) {
        // The value moves onto the opening parenthesis, then its old place and the closing one go:
        // "2 * ( 7 )" becomes "2 * 7". The range members are stale after this until
        // findInnermostRange runs again.
        m_tokens.set(m_rangeStart - 1, m_tokens.text(m_rangeStart), m_tokens.kind(m_rangeStart));
        removeTokens(m_rangeStart, 2);
    }
}

void TokenEvaluator::chooseOperation()
{
    m_opPosition = -1;
    m_opSize = 0;
    if (m_tokens.kind(m_rangeStart) == TokenKind::Function && m_rangeLength == 2) {
        m_opPosition = m_rangeStart;
        m_opSize = 2;
        return;
    }
    if (m_tokens.kind(m_rangeStart + 1) == TokenKind::Operator && m_rangeLength == 3) {
        m_opPosition = m_rangeStart;
        m_opSize = 3;
        return;
    }
    int best = 0;
    for (int i = m_rangeStart; i < m_rangeEnd; ++i) {
        // A function wins over any operator, even one already chosen to its left: in "2 ^ 3 + sin
        // 0" the sine comes first.
        if (m_tokens.kind(i) == TokenKind::Function) {
            m_opPosition = i;
            m_opSize = 2;
            return;
        }
        const int p = priority(m_tokens.text(i));
        // Only a strictly higher priority replaces the choice, so equals run from left to right:
        // "10 - 4 - 3" gives 3 and "2 ^ 3 ^ 2" gives 64. The operation starts at the left operand,
        // hence i - 1.
        if (p > best && i > 0) {
            m_opPosition = i - 1;
            m_opSize = 3;
            best = p;
        }
    }
    if (m_opPosition < 0)
        m_error = "Logic error (4)";
}

void TokenEvaluator::applyOperation()
{
    // Cleared before each operation because the trace of a failed function prints this value.
    m_opResult = 0.0;
    const int p = m_opPosition;
    if (m_tokens.kind(p + 1) == TokenKind::Operator && m_tokens.kind(p) == TokenKind::Number
        && m_tokens.kind(p + 2) == TokenKind::Number && p + 2 < m_tokens.count()) {
        applyOperator(p);
    } else if (m_tokens.kind(p + 1) == TokenKind::Number && m_tokens.kind(p) == TokenKind::Function) {
        applyFunction(p);
    } else {
        m_error = "Logic error (4)";
    }
}

bool TokenEvaluator::readOperand(int index, double &value)
{
    const ReadResult result = readNumberChecked(m_tokens.text(index));
    value = result.value;
    if (result.overflow)
        m_error = outOfRange;
    return !result.overflow;
}

// An error leaves result at 0, which finishOperation ignores; the trace line is still written and
// shows "0".
void TokenEvaluator::applyOperator(int p)
{
    const std::string &op = m_tokens.text(p + 1);
    double x = 0.0;
    double y = 0.0;
    if (!readOperand(p, x) || !readOperand(p + 2, y))
        return;
    double result = 0.0;
    if (op == "+") {
        result = x + y;
    } else if (op == "-") {
        result = x - y;
    } else if (op == "*") {
        result = x * y;
    } else if (op == "/" || op == "\\" || op == "mod") {
        if (y == 0.0)
            m_error = "zero divide";
        else if (op == "/")
            result = x / y;
        else if (op == "\\")
            result = std::trunc(x / y);
        else
            result = remainderOf(x, y);
    } else if (op == "^" || op == "exp") {
        // A negative base is refused for whole exponents as well, so -2 ^ 2 ends in this error.
        if (x < 0.0)
            m_error = "exponential with negative base";
        else
            result = std::pow(x, y);
    } else {
        m_error = "Logic error (2)";
    }
    finishOperation(result);
    if (m_traceText)
        appendTrace('\r' + op + "    " + numberToText(x) + "    " + numberToText(y) + "    -->  "
                + (m_error.empty() ? m_opText : std::string("0")));
}

void TokenEvaluator::applyFunction(int p)
{
    const std::string &fn = m_tokens.text(p);
    double x = 0.0;
    if (!readOperand(p + 1, x))
        return;
    double result = 0.0;
    if (fn == "log") {
        // Zero is refused too, as its logarithm would be minus infinity. The logarithm is the
        // natural one, and the trigonometric functions below take radians.
        if (x <= 0.0)
            m_error = "Log of negative number";
        else
            result = std::log(x);
    } else if (fn == "sin") {
        result = std::sin(x);
    } else if (fn == "cos") {
        result = std::cos(x);
    } else if (fn == "tan") {
        result = std::tan(x);
    } else if (fn == "abs") {
        result = std::fabs(x);
    } else if (fn == "sqrt") {
        if (x < 0.0)
            m_error = "square root of a negative number";
        else
            result = std::pow(x, 0.5);
    } else if (fn == "int") {
        // Cuts toward zero, so -2.7 becomes -2.
        result = std::trunc(x);
    } else {
        m_error = "Logic error (3)";
    }
    finishOperation(result);
    if (m_traceText)
        appendTrace('\r' + fn + "  " + signedNumberText(x) + "   -->" + signedNumberText(m_opResult));
}

// Keeps a computed value, unless an error came first or it is out of range.
void TokenEvaluator::finishOperation(double result)
{
    // The first error stays, so "zero divide" is not replaced by a range message.
    if (!m_error.empty())
        return;
    m_opText = resultText(result);
    if (m_opText.empty())
        m_error = outOfRange;
    else
        m_opResult = result;
}

// Keeps the range in step with the table. The start needs no change because removal begins after
// the first token of the range or, when parentheses are dropped, once the range is finished.
void TokenEvaluator::removeTokens(int position, int count)
{
    m_tokens.remove(position, count);
    m_rangeEnd -= count;
    m_rangeLength -= count;
}

void TokenEvaluator::appendTrace(const std::string &line)
{
    if (m_traceText)
        *m_traceText += line;
}

} // namespace matheval
