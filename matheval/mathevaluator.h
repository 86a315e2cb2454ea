#pragma once

#include "tokentable.h"
#include "variableasker.h"
#include "variableslots.h"
#include "vocabulary.h"

#include <string>
#include <string_view>

namespace matheval {

/// The evaluator module: checks an arithmetic expression, turns it into
/// tokens, shows its standardised form, asks for its variables and reduces
/// it to a number. One object lives as long as the program; remembered
/// variable values carry from one expression to the next.
class MathEvaluator
{
public:
    enum class Status {
        EmptyExpression, // nothing to evaluate: ask the user for an expression
        Result,          // text holds the result as number text
        Error,           // text holds the message
        Busy,            // an evaluation is waiting for a variable's value
    };

    struct Outcome
    {
        Status status = Status::EmptyExpression;
        std::string text;
        /// The standardised form, with the where clause once the variables
        /// have their values; empty when the expression failed before splitting.
        std::string standardisedForm;
        /// 1-based position in the normalised text of an invalid character, or 0.
        int invalidPosition = 0;
    };

    MathEvaluator();

    /// Fills the vocabulary once and clears the Tokens and Trace requests.
    void initVocabulary();

    /// Runs the whole pipeline on the text of the expression box. The asker
    /// is asked for each variable in turn; without one every variable is
    /// refused. While it waits, mathExpression() holds the standardised form
    /// to show, and another call returns Status::Busy. Set the Tokens and
    /// Trace requests first; afterwards tokenListText() holds the listing and,
    /// after a result, takeTraceText() the trace.
    Outcome evaluate(std::string_view expression, VariableAsker *asker);

    void setTokensRequested(bool on) { m_tokensRequested = on; }
    bool tokensRequested() const { return m_tokensRequested; }
    void setTraceRequested(bool on) { m_traceRequested = on; }
    bool traceRequested() const { return m_traceRequested; }
    bool isAsking() const { return m_asking; }

    const std::string &mathError() const { return m_mathError; }
    const std::string &mathExpression() const { return m_mathExpression; }
    double mathResult() const { return m_mathResult; }
    const std::string &tokenListText() const { return m_tokenListText; }
    const std::string &traceText() const { return m_traceText; }
    /// The trace lines for showing; empties the trace.
    std::string takeTraceText();
    const std::string &suppliedValue() const { return m_suppliedValue; }

    int usedVariableCount() const { return m_variables.count; }
    const std::string &usedVariable(int slot) const { return m_variables.names[slot]; }
    double variableValue(int slot) const { return m_variables.values[slot]; }

    /// The listing of the Vocabulary button.
    std::string vocabularyListing() const { return m_vocabulary.listing(); }

private:
    // The steps of the pipeline, in the order evaluate() runs them; the
    // evaluator's tests reach them through EvaluatorSteps (evaluatorsteps.h).
    friend class EvaluatorSteps;
    /// Records a message for the first invalid character; returns its position or 0.
    int checkCharacters(std::string_view text);
    void checkLayout(std::string_view text);
    void splitTerms(std::string_view text);
    void classifyTokens();
    void buildTokenList();
    std::string joinTokens() const;
    void checkSyntax();
    void askVariables(VariableAsker *asker);
    std::string whereClause() const;
    void evaluateTokens();

    bool classifyTerm(int i);
    void askVariable(VariableAsker *asker, int slot);
    Outcome errorEnding(Outcome outcome, std::size_t traceMark);

    Vocabulary m_vocabulary;
    bool m_vocabularyReady = false;
    TokenTable m_tokens;
    VariableSlots m_variables;
    std::string m_mathExpression;
    std::string m_mathError;
    std::string m_tokenListText;
    std::string m_traceText;
    std::string m_suppliedValue;
    double m_mathResult = 0.0;
    bool m_tokensRequested = false;
    bool m_traceRequested = false;
    bool m_asking = false;
};

} // namespace matheval
