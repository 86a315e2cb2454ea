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

constexpr const char *usageLine =
    "Usage: glean-eval [--echo] [--tokens] [--trace] [--var NAME=VALUE]... [EXPRESSION]\n";

constexpr const char *helpText =
    "\n"
    "Evaluates EXPRESSION, or each line of standard input as one session when\n"
    "no EXPRESSION is given, and prints each result on a line of its own.\n"
    "Operators and operands are separated by spaces, e.g. glean-eval \"2 * (3 + 4)\".\n"
    "Operators: + - * / \\ (whole division) ^ or exp (power) mod; functions: log\n"
    "(natural) sin cos tan (radians) abs sqrt int; constants: pi e; variables:\n"
    "<a> to <z>; parentheses.\n"
    "\n"
    "  --echo            print each expression as it was understood, before its result\n"
    "  --tokens          print the token listing after each expression\n"
    "  --trace           print the steps of each successful evaluation\n"
    "  --var NAME=VALUE  the value of the variable <NAME> (a letter a to z)\n"
    "  --help, -h        print this text\n"
    "  --version, -V     print the version\n"
    "\n"
    "An expression that gives no result is reported on standard error.\n"
    "Exit status: 0 when every expression gave a result, 1 when any did not,\n"
    "2 for a usage error.\n";

struct Options
{
    bool help = false;
    bool version = false;
    bool echo = false;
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

// A dash and a letter, or two dashes: an option. "-2 * 3" is an expression.
bool isOption(std::string_view arg)
{
    if (arg.size() >= 2 && arg.substr(0, 2) == "--")
        return true;
    return arg.size() >= 2 && arg[0] == '-' && ((arg[1] >= 'a' && arg[1] <= 'z') || (arg[1] >= 'A' && arg[1] <= 'Z'));
}

// Fills options from the arguments; on a usage error, returns what is wrong.
std::optional<std::string> parseArguments(int argc, char **argv, Options &options)
{
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || !isOption(arg)) {
            words.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version" || arg == "-V") {
            options.version = true;
        } else if (arg == "--echo") {
            options.echo = true;
        } else if (arg == "--tokens") {
            options.tokens = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--var") {
            if (++i >= argc)
                return std::string("--var needs a value NAME=VALUE");
            if (!parseVariable(argv[i], options))
                return "--var takes NAME=VALUE with a letter a to z as NAME, not \"" + std::string(argv[i]) + "\"";
        } else if (arg.substr(0, 6) == "--var=") {
            if (!parseVariable(arg.substr(6), options))
                return "--var takes NAME=VALUE with a letter a to z as NAME, not \"" + std::string(arg.substr(6)) + "\"";
        } else {
            return "unknown option \"" + std::string(arg) + "\"";
        }
    }
    if (!words.empty()) {
        std::string joined;
        for (const std::string &word : words)
            joined += (joined.empty() ? "" : " ") + word;
        options.expression = joined;
    }
    return std::nullopt;
}

// Writes a text whose lines are separated by CR, CR LF or LF, one line each.
void printLines(std::string_view text, std::ostream &out = std::cout)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out << line << '\n';
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        out << line << '\n';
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
        std::cerr << "glean-eval: Enter a math expression\n";
        return false;
    }
    if (options.echo && !outcome.standardisedForm.empty())
        printLines(outcome.standardisedForm);
    if (outcome.status == Status::Result) {
        std::cout << outcome.text << '\n';
    } else {
        // What went wrong, after the expression as it was understood, so a
        // session's reader can tell which line failed.
        std::cout.flush();
        std::string_view form = outcome.standardisedForm;
        form = form.substr(0, form.find_first_of("\r\n"));
        std::cerr << "glean-eval: " << (form.empty() ? std::string() : std::string(form) + ": ") << outcome.text
                  << '\n';
        std::cerr.flush();
    }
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
    if (const std::optional<std::string> wrong = parseArguments(argc, argv, options)) {
        std::cerr << "glean-eval: " << *wrong << '\n'
                  << usageLine << "Try \"glean-eval --help\" for more information.\n";
        return 2;
    }
    if (options.help) {
        std::cout << usageLine << helpText;
        return 0;
    }
    if (options.version) {
        std::cout << "glean-eval " << GLEANBOX_VERSION << '\n';
        return 0;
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
