#pragma once

#include "tokentable.h"
#include "variableslots.h"

#include <string>

namespace matheval {

/// Reduces a checked token table to one number: innermost parentheses first,
/// functions before operators, operators by priority, leftmost first. Every
/// intermediate result goes back into the table as number text.
class TokenEvaluator
{
public:
    TokenEvaluator(TokenTable &tokens, const VariableSlots &variables);

    /// When set, every operation appends a line to the trace text.
    void setTraceText(std::string *traceText) { m_traceText = traceText; }

    /// Runs the whole reduction. Returns false with errorMessage() set when it stops.
    bool evaluateTokens();

    double mathResult() const { return m_mathResult; }
    const std::string &errorMessage() const { return m_error; }

    // The steps of evaluateTokens.
    void substituteConstants();
    void substituteVariables();
    void findInnermostRange();
    void reduceRange();
    void chooseOperation();
    void applyOperation();
    void removeTokens(int position, int count);

private:
    void applyOperator(int p);
    void applyFunction(int p);
    bool readOperand(int index, double &value);
    void finishResult();
    void finishOperation(double result);
    void appendTrace(const std::string &line);

    TokenTable &m_tokens;
    const VariableSlots &m_variables;
    std::string *m_traceText = nullptr;
    std::string m_error;

    double m_mathResult = 0.0;
    double m_opResult = 0.0;
    std::string m_opText; // m_opResult as number text
    int m_rangeStart = 0;
    int m_rangeEnd = 0;
    int m_rangeLength = 0;
    bool m_rangeBracketed = false;
    int m_opPosition = -1;
    int m_opSize = 0;
};

} // namespace matheval
