#pragma once

#include "mathevaluator.h"

#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Texts of the evaluator as QString, so a failing comparison shows them.
inline QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

// The CR that ends or starts the evaluator's listing lines, shown as "|"
// so that expected texts stay readable.
inline QString bars(const std::string &text)
{
    return q(text).replace(QLatin1Char('\r'), QLatin1Char('|'));
}

// Answers the evaluator's questions from a script and records them.
class ScriptedAsker : public matheval::VariableAsker
{
public:
    struct Question
    {
        std::string name;
        std::string prompt;
        std::string offered;
    };

    explicit ScriptedAsker(std::deque<std::optional<std::string>> answers = {})
        : m_answers(std::move(answers))
    {
    }

    std::optional<std::string> askValue(const std::string &name, const std::string &prompt,
                                        const std::string &offered) override
    {
        questions.push_back({name, prompt, offered});
        if (m_answers.empty())
            return std::nullopt;
        auto answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::vector<Question> questions;

private:
    std::deque<std::optional<std::string>> m_answers;
};
