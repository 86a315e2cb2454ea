#include "mathevaluator.h"

#include "numbertext.h"
#include "syntaxcheck.h"
#include "textsteps.h"
#include "tokenevaluator.h"

#include <cmath>

namespace matheval {

namespace {

std::string upperCase(std::string text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Clears a flag when the scope ends, however it ends.
class FlagGuard
{
public:
    explicit FlagGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

MathEvaluator::MathEvaluator()
{
    initVocabulary();
}

void MathEvaluator::initVocabulary()
{
    if (m_vocabularyReady)
        return;
    m_vocabularyReady = true;
    m_vocabulary = Vocabulary();
    m_tokensRequested = false;
    m_traceRequested = false;
}

MathEvaluator::Outcome MathEvaluator::evaluate(std::string_view expression, VariableAsker *asker)
{
    Outcome outcome;
    if (m_asking) {
        outcome.status = Status::Busy;
        return outcome;
    }
    const std::size_t traceMark = m_traceText.size();
    m_mathExpression = std::string(trimSpaces(expression));
    m_mathResult = 0.0;
    m_mathError.clear();
    m_tokenListText.clear();
    m_mathExpression = normaliseSpacing(spaceParentheses(m_mathExpression));
    if (m_mathExpression.empty())
        return outcome;

    outcome.invalidPosition = checkCharacters(m_mathExpression);
    if (m_mathError.empty())
        checkLayout(m_mathExpression);
    if (m_mathError.empty())
        splitTerms(m_mathExpression);
    if (!m_mathError.empty())
        return errorEnding(outcome, traceMark);

    classifyTokens();
    buildTokenList();
    m_mathExpression = joinTokens();
    outcome.standardisedForm = m_mathExpression;
    if (m_mathError.empty())
        checkSyntax();
    if (m_mathError.empty() && m_variables.count > 0) {
        askVariables(asker);
        if (m_mathError.empty())
            outcome.standardisedForm += whereClause();
    }
    if (m_mathError.empty())
        evaluateTokens();
    if (!m_mathError.empty())
        return errorEnding(outcome, traceMark);

    outcome.status = Status::Result;
    outcome.text = numberToText(m_mathResult);
    return outcome;
}

MathEvaluator::Outcome MathEvaluator::errorEnding(Outcome outcome, std::size_t traceMark)
{
    // The trace of a failed evaluation is never shown; dropping it keeps it
    // from turning up ahead of the next traced evaluation's lines.
    m_traceText.resize(traceMark);
    outcome.status = Status::Error;
    outcome.text = m_mathError;
    return outcome;
}

int MathEvaluator::checkCharacters(std::string_view text)
{
    CharacterCheck check = matheval::checkCharacters(text);
    if (!check.message.empty())
        m_mathError = std::move(check.message);
    return check.position;
}

void MathEvaluator::checkLayout(std::string_view text)
{
    std::string message = matheval::checkLayout(text);
    if (!message.empty())
        m_mathError = std::move(message);
}

void MathEvaluator::splitTerms(std::string_view text)
{
    m_tokens.clear();
    text = trimSpaces(text);
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view term = text.substr(0, space);
        if (m_tokens.count() >= TokenTable::maxTokens) {
            m_mathError = "Too many terms in expression";
            return;
        }
        m_tokens.append(std::string(term));
        text = space == std::string_view::npos ? std::string_view() : trimSpaces(text.substr(space));
    }
}

void MathEvaluator::classifyTokens()
{
    m_variables.clearNames();
    for (int i = 0; i < m_tokens.count(); ++i) {
        if (m_tokens.text(i).empty()) {
            m_mathError = "Logic Error - empty token (" + std::to_string(i) + ")";
            return;
        }
        if (!classifyTerm(i))
            return;
    }
}

// Decides the kind of one term; the first rule that fits wins. False when
// the classification must end here.
bool MathEvaluator::classifyTerm(int i)
{
    const std::string term = m_tokens.text(i);
    const std::string number = std::to_string(i + 1);
    if (term == "(" || term == ")") {
        m_tokens.setKind(i, TokenKind::Bracket);
    } else if (const TokenKind kind = m_vocabulary.kindOf(term); kind != TokenKind::None) {
        m_tokens.setKind(i, kind);
    } else if (isNumberText(term)) {
        const ReadResult read = readNumberChecked(term);
        const std::string text = numberToText(read.value);
        m_tokens.setKind(i, TokenKind::Number);
        const bool roundsPastLargest = std::fabs(read.value) > 1e308 && readNumberChecked(text).overflow;
        if (read.overflow || roundsPastLargest) {
            // Too large for a double: the term stays as typed.
            if (m_mathError.empty())
                m_mathError = "Number too large at token " + number;
        } else {
            m_tokens.set(i, text, TokenKind::Number);
        }
    } else if (m_variables.find(term) >= 0) {
        m_tokens.setKind(i, TokenKind::Variable);
    } else if (m_vocabulary.isVariableName(term)) {
        if (m_variables.count >= VariableSlots::maxVariables) {
            m_mathError = "Too many variables   (Token " + number + ")";
            return false;
        }
        m_tokens.setKind(i, TokenKind::Variable);
        m_variables.names[m_variables.count++] = term;
    } else if (m_mathError.empty()) {
        m_mathError = "Token " + number + " is not recognised";
    }
    return true;
}

void MathEvaluator::buildTokenList()
{
    m_tokenListText.clear();
    for (int i = 0; i < m_tokens.count(); ++i) {
        m_tokenListText += padRight(' ' + std::to_string(i + 1), 8);
        m_tokenListText += padRight(kindWord(m_tokens.kind(i)), 20);
        m_tokenListText += m_tokens.text(i);
        m_tokenListText += '\r';
    }
}

std::string MathEvaluator::joinTokens() const
{
    std::string out;
    for (int i = 0; i < m_tokens.count(); ++i) {
        if (i > 0)
            out += ' ';
        out += m_tokens.text(i);
    }
    return out;
}

void MathEvaluator::checkSyntax()
{
    std::string message = matheval::checkSyntax(m_tokens);
    if (!message.empty())
        m_mathError = std::move(message);
}

void MathEvaluator::askVariables(VariableAsker *asker)
{
    FlagGuard asking(m_asking);
    for (int k = 0; k < m_variables.count && k < VariableSlots::maxVariables; ++k)
        askVariable(asker, k);
}

// Asks for one variable; a refused answer is recorded and the next
// variable is still asked for.
void MathEvaluator::askVariable(VariableAsker *asker, int slot)
{
    const std::string &name = m_variables.names[slot];
    const double remembered = m_variables.values[slot];
    const std::string offered = remembered != 0.0 ? numberToText(remembered) : std::string();
    m_suppliedValue.clear();
    std::optional<std::string> answer;
    if (asker)
        answer = asker->askValue(name, "enter a value for " + upperCase(name), offered);
    m_suppliedValue = answer.value_or("none");
    if (!isNumberText(m_suppliedValue)) {
        m_mathError = "Missing variable value";
        return;
    }
    const ReadResult read = readNumberChecked(m_suppliedValue);
    if (read.overflow || readNumberChecked(numberToText(read.value)).overflow) {
        m_mathError = "Value too large for " + name;
        return;
    }
    m_variables.values[slot] = read.value;
}

std::string MathEvaluator::whereClause() const
{
    std::string out = "\r\nwhere";
    for (int k = 0; k < m_variables.count && k < VariableSlots::maxVariables; ++k)
        out += "    " + m_variables.names[k] + " = " + numberToText(m_variables.values[k]);
    return out;
}

void MathEvaluator::evaluateTokens()
{
    TokenEvaluator evaluator(m_tokens, m_variables);
    if (m_traceRequested)
        evaluator.setTraceText(&m_traceText);
    m_mathResult = 0.0;
    if (evaluator.evaluateTokens())
        m_mathResult = evaluator.mathResult();
    else
        m_mathError = evaluator.errorMessage();
}

std::string MathEvaluator::takeTraceText()
{
    std::string trace;
    trace.swap(m_traceText);
    return trace;
}

} // namespace matheval
