#pragma once

// Internal to the evaluator: its pipeline one step at a time, for the
// evaluator's own tests. Everything else calls MathEvaluator::evaluate().

#include "mathevaluator.h"
#include "textsteps.h"

namespace matheval {

class EvaluatorSteps
{
public:
    explicit EvaluatorSteps(MathEvaluator &evaluator) : m_evaluator(evaluator) {}

    /// Records a message for the first invalid character; returns its position or 0.
    int checkCharacters(std::string_view text) { return m_evaluator.checkCharacters(text); }
    void checkLayout(std::string_view text) { m_evaluator.checkLayout(text); }
    void splitTerms(std::string_view text) { m_evaluator.splitTerms(text); }
    void classifyTokens() { m_evaluator.classifyTokens(); }
    void buildTokenList() { m_evaluator.buildTokenList(); }
    std::string joinTokens() const { return m_evaluator.joinTokens(); }
    void checkSyntax() { m_evaluator.checkSyntax(); }
    void askVariables(VariableAsker *asker) { m_evaluator.askVariables(asker); }
    std::string whereClause() const { return m_evaluator.whereClause(); }
    void evaluateTokens() { m_evaluator.evaluateTokens(); }

    const TokenTable &tokens() const { return m_evaluator.m_tokens; }
    static const TokenTable &tokensOf(const MathEvaluator &evaluator) { return evaluator.m_tokens; }

private:
    MathEvaluator &m_evaluator;
};

} // namespace matheval
