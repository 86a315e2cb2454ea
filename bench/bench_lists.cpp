// Moving an item in the large list, and switching between two lists.
#include "benchlists.h"
#include "listselection.h"
#include "listswitcher.h"
#include "liststore.h"
#include "movemerge.h"
#include "testapp.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MoveLarge(benchmark::State &state)
{
    TestApp t;
    openList(t, largeListFile());
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.errors().setAppReady(true);
    MoveMerge &moves = t.app.moves();
    t.app.list().recordSelection(500);
    bool up = true;
    for (auto _ : state) {
        // Up and down by turns, so every move works on the same place.
        if (up)
            moves.moveUp();
        else
            moves.moveDown();
        up = !up;
        if (t.app.list().count() != 1000 || !t.desk.messages.isEmpty() || !t.desk.timed.isEmpty())
            state.SkipWithError("the move did not do what it should");
    }
}
BENCHMARK(BM_MoveLarge)->Unit(benchmark::kMillisecond);

void BM_SwitchList(benchmark::State &state)
{
    TestApp t;
    writeBytes(t.progFile(QStringLiteral("Gleanbox2.txt")), benchListFile(1000, 40));
    openList(t, benchListFile(1000, 40));
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.errors().setAppReady(true);
    ListSwitcher &switcher = t.app.switcher();
    int position = 1;
    for (auto _ : state) {
        switcher.selectList(position);
        if (t.app.lists().listNumber() != position || t.app.list().count() != 1000 || !t.desk.messages.isEmpty())
            state.SkipWithError("the switch did not do what it should");
        position = 1 - position;
    }
}
BENCHMARK(BM_SwitchList)->Unit(benchmark::kMillisecond);

} // namespace
