// Loading and showing lists, and the floor of a rewrite through a temp copy.
#include "benchlists.h"
#include "benchmemory.h"
#include "listbox.h"
#include "liststore.h"
#include "listmodel.h"
#include "testapp.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

void loadList(benchmark::State &state, const QByteArray &bytes)
{
    TestApp t;
    openList(t, bytes);
    for (auto _ : state) {
        t.app.list().listProcess(qint16(-1), ListOp::Load);
        benchmark::DoNotOptimize(t.app.list().count());
    }
    if (t.app.list().count() != 1000)
        state.SkipWithError("the list did not load 1000 items");
}

void BM_LoadShort(benchmark::State &state)
{
    loadList(state, benchListFile(1000, 40));
}
BENCHMARK(BM_LoadShort)->Unit(benchmark::kMillisecond);

void BM_LoadLarge(benchmark::State &state)
{
    loadList(state, largeListFile());
}
BENCHMARK(BM_LoadLarge)->Unit(benchmark::kMillisecond);

// Loading the list and painting the first screen of the list control, as the
// user waits for both after opening it.
void showList(ListBox &view, ListModel &model, ListStore &list)
{
    list.listProcess(qint16(-1), ListOp::Load);
    view.resize(400, 600);
    view.setModel(&model);
    view.show();
    view.viewport()->repaint();
    QCoreApplication::processEvents();
}

void BM_ShowLarge(benchmark::State &state)
{
    TestApp t;
    openList(t, largeListFile());
    ListModel model(t.app.list());
    for (auto _ : state) {
        ListBox view;
        showList(view, model, t.app.list());
    }
    if (t.app.list().count() != 1000)
        state.SkipWithError("the list did not load 1000 items");
}
BENCHMARK(BM_ShowLarge)->Unit(benchmark::kMillisecond);

// The peak resident memory of the whole process while it opens, loads and
// shows the large list, from a start with nothing of the list in memory.
void BM_MemoryLarge(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<TestApp>();
        writeBytes(t->progFile(QStringLiteral("Gleanbox1.txt")), largeListFile());
        if (!startPeakAfresh(state))
            return;
        const double before = statusKiB("VmRSS");
        state.ResumeTiming();

        openList(*t, QByteArray());
        ListModel model(t->app.list());
        ListBox view;
        showList(view, model, t->app.list());

        state.PauseTiming();
        state.counters["peak_MiB"] = statusKiB("VmHWM") / 1024;
        state.counters["start_MiB"] = before / 1024;
        state.counters["resident_MiB"] = statusKiB("VmRSS") / 1024;
        if (t->app.list().count() != 1000)
            state.SkipWithError("the list did not load 1000 items");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MemoryLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

// The peak resident memory while the shown large list is opened again (F5),
// or while the list shown is switched for another large list: above what is
// resident with the first list shown, the opening must not add a second list.
void memoryOfOpeningAgain(benchmark::State &state, bool anotherList)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<TestApp>();
        writeBytes(t->progFile(QStringLiteral("Gleanbox1.txt")), largeListFile());
        if (anotherList)
            writeBytes(t->progFile(QStringLiteral("Gleanbox2.txt")), largeListFile());
        openList(*t, QByteArray());
        ListStore &list = t->app.list();
        ListModel model(list);
        ListBox view;
        showList(view, model, list);
        if (!startPeakAfresh(state))
            return;
        const double before = statusKiB("VmRSS");
        state.ResumeTiming();

        if (anotherList)
            t->app.lists().setSelectorPosition(1);
        list.openListFiles();
        list.listProcess(qint16(0), ListOp::Load);
        view.viewport()->repaint();
        QCoreApplication::processEvents();

        state.PauseTiming();
        state.counters["peak_MiB"] = statusKiB("VmHWM") / 1024;
        state.counters["shown_MiB"] = before / 1024;
        state.counters["added_MiB"] = (statusKiB("VmHWM") - before) / 1024;
        if (list.count() != 1000 || !list.listPath().endsWith(anotherList ? "Gleanbox2.txt" : "Gleanbox1.txt"))
            state.SkipWithError("the list was not opened again");
        state.ResumeTiming();
    }
}

void BM_MemoryReopenLarge(benchmark::State &state)
{
    memoryOfOpeningAgain(state, false);
}
BENCHMARK(BM_MemoryReopenLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemorySwitchLarge(benchmark::State &state)
{
    memoryOfOpeningAgain(state, true);
}
BENCHMARK(BM_MemorySwitchLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CopyTwiceLarge(benchmark::State &state)
{
    TestApp t;
    const QString source = t.progFile(QStringLiteral("Gleanbox1.txt"));
    const QString temp = t.tempFile(QStringLiteral("Gleanbox1.tmp"));
    writeBytes(source, largeListFile());
    for (auto _ : state) {
        TextFile::write(temp, TextFile::read(source));
        TextFile::write(source, TextFile::read(temp));
    }
}
BENCHMARK(BM_CopyTwiceLarge)->Unit(benchmark::kMillisecond);

} // namespace
