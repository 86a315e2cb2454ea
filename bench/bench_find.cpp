// Searching the large list: a search that matches nothing reads and examines
// every line, the most a search can cost.
#include "benchlists.h"
#include "findcompare.h"
#include "liststore.h"
#include "testapp.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FindLarge(benchmark::State &state)
{
    TestApp t;
    openList(t, largeListFile());
    t.app.list().listProcess(qint16(0), ListOp::Load);
    FindCompare &finder = t.app.finder();
    for (auto _ : state) {
        t.desk.inputAnswers = {QStringLiteral("No Such Text")};
        t.desk.timed.clear();
        finder.find_string(false);
        if (t.desk.timed.size() != 1 || t.desk.timed.first().text != QLatin1String("String not found"))
            state.SkipWithError("the search found a line it should not");
    }
}
BENCHMARK(BM_FindLarge)->Unit(benchmark::kMillisecond);

} // namespace
