// glean-eval: the math evaluator on the command line.

#include "mathevaluator.h"
#include "textsteps.h"

#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char *usageText =
    "usage: glean-eval [--tokens] [--trace] [--var NAME=VALUE]... [EXPRESSION]\n"
    "\n"
    "Evaluates EXPRESSION, or each line of standard input as one session when\n"
    "no EXPRESSION is given. Operators and operands are separated by spaces,\n"
    "e.g. glean-eval \"2 * (3 + 4)\".\n"
    "\n"
    "  --tokens          print the token listing after each expression\n"
    "  --trace           print the steps of each successful evaluation\n"
    "  --var NAME=VALUE  the value of the variable <NAME> (a letter a to z)\n"
    "  --help            print this text\n"
    "\n"
    "Exit status: 0 when every expression gave a result, 1 when any did not,\n"
    "2 for a usage error.\n";

struct Options
{
    bool tokens = false;
    bool trace = false;
    std::map<std::string, std::string> values; // "<x>" -> the text given
    std::optional<std::string> expression;
};

// Answers the evaluator from the --var options; a variable without a value
// is answered as if the user had backed out of the window.
class OptionAsker : public matheval::VariableAsker
{
public:
    explicit OptionAsker(const std::map<std::string, std::string> &values) : m_values(values) {}

    std::optional<std::string> askValue(const std::string &name, const std::string &,
                                        const std::string &) override
    {
        const auto it = m_values.find(name);
        if (it == m_values.end())
            return std::nullopt;
        return it->second;
    }

private:
    const std::map<std::string, std::string> &m_values;
};

// "x=3" or "X=3" or "<x>=3" into the variable name and its value text.
bool parseVariable(std::string_view arg, Options &options)
{
    const std::size_t equals = arg.find('=');
    if (equals == std::string_view::npos)
        return false;
    std::string_view name = arg.substr(0, equals);
    if (name.size() == 3 && name.front() == '<' && name.back() == '>')
        name = name.substr(1, 1);
    if (name.size() != 1)
        return false;
    char letter = name[0];
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z')
        return false;
    // The value box trims spaces before it hands the value on.
    options.values[std::string("<") + letter + '>'] =
        std::string(matheval::trimSpaces(arg.substr(equals + 1)));
    return true;
}

// Fills options from the arguments; false on a usage error.
bool parseArguments(int argc, char **argv, Options &options)
{
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
            words.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--tokens") {
            options.tokens = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--var") {
            if (++i >= argc || !parseVariable(argv[i], options))
                return false;
        } else if (arg.substr(0, 6) == "--var=") {
            if (!parseVariable(arg.substr(6), options))
                return false;
        } else {
            return false;
        }
    }
    if (!words.empty()) {
        std::string joined;
        for (const std::string &word : words)
            joined += (joined.empty() ? "" : " ") + word;
        options.expression = joined;
    }
    return true;
}

// Writes a text whose lines are separated by CR, CR LF or LF, one line each.
void printLines(std::string_view text)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            std::cout << line << '\n';
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        std::cout << line << '\n';
}

// Trace lines each start with a CR.
void printTrace(std::string_view trace)
{
    if (!trace.empty() && trace.front() == '\r')
        trace.remove_prefix(1);
    std::string_view rest = trace;
    while (true) {
        const std::size_t cr = rest.find('\r');
        std::cout << rest.substr(0, cr) << '\n';
        if (cr == std::string_view::npos)
            break;
        rest.remove_prefix(cr + 1);
    }
}

// Evaluates one expression and prints what the evaluator window would show.
// True when it gave a result.
bool evaluateOne(matheval::MathEvaluator &evaluator, const Options &options, std::string_view text)
{
    using Status = matheval::MathEvaluator::Status;
    OptionAsker asker(options.values);
    evaluator.setTokensRequested(options.tokens);
    evaluator.setTraceRequested(options.trace);
    const auto outcome = evaluator.evaluate(text, &asker);
    evaluator.setTokensRequested(false);
    evaluator.setTraceRequested(false);

    if (outcome.status == Status::EmptyExpression) {
        std::cout << "Enter a math expression\n";
        return false;
    }
    if (!outcome.standardisedForm.empty())
        printLines(outcome.standardisedForm);
    std::cout << outcome.text << '\n';
    if (options.tokens) {
        const std::string &listing = evaluator.tokenListText();
        printLines(listing.empty() ? std::string_view("nothing to see") : std::string_view(listing));
    }
    if (outcome.status != Status::Result)
        return false;
    if (options.trace) {
        const std::string trace = evaluator.takeTraceText();
        if (!trace.empty())
            printTrace(trace);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    if (!parseArguments(argc, argv, options)) {
        std::cerr << usageText;
        return 2;
    }
    std::ios::sync_with_stdio(false);
    matheval::MathEvaluator evaluator;
    bool allGood = true;
    if (options.expression) {
        allGood = evaluateOne(evaluator, options, *options.expression);
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!evaluateOne(evaluator, options, line))
                allGood = false;
        }
    }
    std::cout.flush();
    return allGood ? 0 : 1;
}
