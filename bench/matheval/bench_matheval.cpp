// What a user waits for in the evaluator window: one evaluation, from the
// text of the expression box to the result.

#include "mathevaluator.h"
#include "sanityreporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

const char *const storedExample =
    "int(57 ^   2.09)  MoD 3 - sin(0.1736 + pi / 3) + 1 / (1 - 1 /  1.067 ^ 23)";

void evaluateOrFail(benchmark::State &state, matheval::MathEvaluator &evaluator, const std::string &text,
                    const char *expected)
{
    const auto outcome = evaluator.evaluate(text, nullptr);
    if (outcome.text != expected) {
        state.SkipWithError(("unexpected result: " + outcome.text).c_str());
        return;
    }
    for (auto _ : state) {
        auto result = evaluator.evaluate(text, nullptr);
        benchmark::DoNotOptimize(result);
    }
}

void BM_EvalExample(benchmark::State &state)
{
    matheval::MathEvaluator evaluator;
    evaluateOrFail(state, evaluator, storedExample, "0.350980360306356");
}
BENCHMARK(BM_EvalExample)->Unit(benchmark::kMicrosecond);

// 200 tokens, the most the evaluator holds: nested parentheses, functions
// and every operator priority, so each kind of step is taken many times.
std::string twoHundredTokens()
{
    // Eleven groups of 16 tokens joined by "+" make 186; seven "* 1" fill up.
    std::string text;
    int tokens = 0;
    while (tokens + 17 <= 200) {
        if (!text.empty()) {
            text += " + ";
            ++tokens;
        }
        text += "( sin 1 + 2 * 3 ^ 2 mod 5 - 4 / 2 )";
        tokens += 16;
    }
    while (tokens + 2 <= 200) {
        text += " * 1";
        tokens += 2;
    }
    if (tokens != 200)
        std::abort();
    return text;
}

void BM_Eval200Tokens(benchmark::State &state)
{
    matheval::MathEvaluator evaluator;
    evaluateOrFail(state, evaluator, twoHundredTokens(), "185.256180832887");
}
BENCHMARK(BM_Eval200Tokens)->Unit(benchmark::kMicrosecond);

} // namespace

// A run that fails its sanity check fails the executable.
int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
