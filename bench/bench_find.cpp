// Searching the large list: a search that matches nothing reads and examines
// every line, the most a search can cost.
#include "benchlists.h"
#include "findrules.h"
#include "liststore.h"
#include "testapp.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FindLarge(benchmark::State &state)
{
    TestApp t;
    openList(t, largeListFile());
    t.app.list().listProcess(qint16(0), ListOp::Load);
    const QString search = QStringLiteral("No Such Text");
    for (auto _ : state) {
        const qint16 found = FindRules::scanFile(t.app.list().listPath(), search, t.app.list().currentItem(),
                                                 false, ListStore::maxItems);
        if (found != -1)
            state.SkipWithError("the search found a line it should not");
    }
}
BENCHMARK(BM_FindLarge)->Unit(benchmark::kMillisecond);

} // namespace
