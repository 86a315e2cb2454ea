// Feeds arbitrary bytes through the whole evaluator: the text steps, the
// token table, the syntax check, variable answers and the reduction, and
// checks what must hold for every input.

#include "evaluatorsteps.h"
#include "mathevaluator.h"
#include "numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Answers the variables with the texts that follow the expressions.
class FuzzAsker : public matheval::VariableAsker
{
public:
    explicit FuzzAsker(std::deque<std::string> answers) : m_answers(std::move(answers)) {}

    std::optional<std::string> askValue(const std::string &name, const std::string &prompt,
                                        const std::string &) override
    {
        require(name.size() == 3 && prompt == "enter a value for <" + std::string(1, name[1] - 32) + ">");
        if (m_answers.empty())
            return std::nullopt;
        std::string answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

private:
    std::deque<std::string> m_answers;
};

// A written number text must read back to a value that writes the same text.
void checkNumberTexts(std::string_view text)
{
    const matheval::ReadResult read = matheval::readNumberChecked(text);
    require(read.overflow == std::isinf(read.value));
    require(!std::isnan(read.value));
    if (read.overflow)
        return;
    const std::string written = matheval::numberToText(read.value);
    const matheval::ReadResult back = matheval::readNumberChecked(written);
    if (!back.overflow)
        require(matheval::numberToText(back.value) == written);
    const std::string sign = matheval::signedNumberText(read.value);
    require(!sign.empty() && (sign[0] == ' ' || sign[0] == '-'));
}

void checkOutcome(const matheval::MathEvaluator &evaluator, const matheval::MathEvaluator::Outcome &outcome)
{
    using Status = matheval::MathEvaluator::Status;
    const int tokenCount = matheval::EvaluatorSteps::tokensOf(evaluator).count();
    require(tokenCount >= 0 && tokenCount <= 200);
    require(evaluator.usedVariableCount() >= 0 && evaluator.usedVariableCount() <= 10);
    if (!outcome.standardisedForm.empty())
        require(outcome.standardisedForm.compare(0, evaluator.mathExpression().size(),
                                                 evaluator.mathExpression()) == 0);
    switch (outcome.status) {
    case Status::Result:
        require(evaluator.mathError().empty());
        require(std::isfinite(evaluator.mathResult()));
        require(outcome.text == matheval::numberToText(evaluator.mathResult()));
        require(!matheval::readNumberChecked(outcome.text).overflow);
        require(matheval::EvaluatorSteps::tokensOf(evaluator).count() <= 1);
        break;
    case Status::Error:
        require(!outcome.text.empty() && outcome.text == evaluator.mathError());
        break;
    case Status::EmptyExpression:
        require(evaluator.mathError().empty());
        break;
    case Status::Busy:
        require(false);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t flags = data[0];
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);

    // Lines: up to two expressions evaluated in one session, then answers.
    std::deque<std::string> lines;
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = input.find('\n', start);
        lines.emplace_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                             : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    checkNumberTexts(lines.front());

    matheval::MathEvaluator evaluator;
    evaluator.setTraceRequested(flags & 1);
    evaluator.setTokensRequested(flags & 2);
    const bool twoExpressions = (flags & 4) && lines.size() > 1;
    std::string first = lines.front();
    lines.pop_front();
    std::string second;
    if (twoExpressions) {
        second = lines.front();
        lines.pop_front();
    }
    FuzzAsker asker(lines);
    const auto outcome = evaluator.evaluate(first, &asker);
    checkOutcome(evaluator, outcome);
    if (twoExpressions) {
        const auto next = evaluator.evaluate(second, &asker);
        checkOutcome(evaluator, next);
    }
    if (outcome.status != matheval::MathEvaluator::Status::Result && !twoExpressions)
        require(evaluator.traceText().empty());
    (void)evaluator.vocabularyListing();
    (void)evaluator.takeTraceText();
    return 0;
}
