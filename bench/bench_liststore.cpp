// Loading and showing lists, and the floor of a rewrite through a temp copy.
#include "benchlists.h"
#include "liststore.h"
#include "listmodel.h"
#include "testapp.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QListView>

#include <benchmark/benchmark.h>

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

void BM_ShowLarge(benchmark::State &state)
{
    TestApp t;
    openList(t, largeListFile());
    t.app.list().listProcess(qint16(-1), ListOp::Load);
    ListModel model(t.app.list());
    for (auto _ : state) {
        QListView view;
        view.setUniformItemSizes(true);
        view.resize(400, 600);
        view.setModel(&model);
        view.show();
        view.viewport()->repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShowLarge)->Unit(benchmark::kMillisecond);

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
