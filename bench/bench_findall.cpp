// The find window's search of every list: a keystroke on lists already seen,
// the window opened with nothing read yet, the same with a 64 MiB list among
// the others, and the memory the search holds.
#include "benchlists.h"
#include "benchmemory.h"
#include "findallsession.h"
#include "findallwindow.h"
#include "liststore.h"
#include "testapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

// The rows a window shows at once.
constexpr int firstScreen = 30;

// 99 lists of 1000 items of 100 bytes (about 10 MB); with `big`, list 50
// is 1000 items of 64 KiB instead. List 1 is shown.
std::unique_ptr<TestApp> listsApp(bool big)
{
    auto t = std::make_unique<TestApp>();
    const QByteArray small = benchListFile(1000, 100);
    for (int n = 1; n <= 99; ++n) {
        writeBytes(t->progFile(QStringLiteral("Gleanbox%1.txt").arg(n)),
                   big && n == 50 ? largeListFile() : small);
    }
    openList(*t, QByteArray());
    t->app.list().listProcess(qint16(0), ListOp::Load);
    return t;
}

// One keystroke: the search for `typed`, its answer taken on the window's
// thread, and the first screen of rows made as the window shows them.
int keystroke(FindAllSession &session, const QString &typed)
{
    session.type(typed);
    session.worker().waitIdle();
    QCoreApplication::processEvents();
    int made = 0;
    for (int row = 0; row < std::min(firstScreen, session.rowCount()); ++row)
        made += int(session.spokenRow(row, 200).size() + session.rowMarks(row, 200).size());
    benchmark::DoNotOptimize(made);
    return session.rowCount();
}

const QStringList queries = {QStringLiteral("q"), QStringLiteral("klm"), QStringLiteral("7 xyz")};

void typing(benchmark::State &state, bool big)
{
    auto t = listsApp(big);
    FindAllSession &session = t->app.findAll();
    const QString query = queries.at(state.range(0));
    keystroke(session, query); // every file seen once
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous text, so each keystroke changes what is looked for.
        keystroke(session, query + QStringLiteral("!"));
        state.ResumeTiming();
        found = keystroke(session, query);
    }
    state.counters["found"] = found;
    state.SetLabel(query.toStdString());
    if (found == 0)
        state.SkipWithError("the search found nothing");
}

// A keystroke on 99 lists of short items, each file seen once already.
void BM_FindAllTyping(benchmark::State &state)
{
    typing(state, false);
}
BENCHMARK(BM_FindAllTyping)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The same with a 64 MiB list among them.
void BM_FindAllBig(benchmark::State &state)
{
    typing(state, true);
}
BENCHMARK(BM_FindAllBig)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Two keys typed one after the other on the lists with the 64 MiB one, the
// second before the first's search has ended: the first is abandoned, so the
// second's answer comes in about the time of one search, not two; and the
// window's thread spends only microseconds on each key.
void BM_FindAllBigTypedOver(benchmark::State &state)
{
    auto t = listsApp(true);
    FindAllSession &session = t->app.findAll();
    keystroke(session, QStringLiteral("k"));
    double keyMicros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        keystroke(session, QStringLiteral("x"));
        state.ResumeTiming();
        QElapsedTimer onKey;
        onKey.start();
        session.type(QStringLiteral("k"));
        session.type(QStringLiteral("kl"));
        keyMicros = double(onKey.nsecsElapsed()) / 2000;
        session.worker().waitIdle();
        QCoreApplication::processEvents();
    }
    state.counters["key_us"] = keyMicros;
    if (session.typed() != QStringLiteral("kl") || session.rowCount() == 0)
        state.SkipWithError("the second key's answer did not come");
}
BENCHMARK(BM_FindAllBigTypedOver)->Unit(benchmark::kMillisecond);

// Ctrl+F on the 99 lists with nothing read yet (the window closed before, so
// the search let every file go): every file is read once.
void BM_FindAllOpen(benchmark::State &state)
{
    auto t = listsApp(false);
    QWidget owner;
    FindAllWindow window(t->app.findAll(), PopupCommands{t->app.commands(), t->app.runner()}, &owner);
    FindAllSession &session = t->app.findAll();
    session.type(QStringLiteral("klm"));
    for (auto _ : state) {
        state.PauseTiming();
        t->app.runner().run({Command::FindAllClose});
        session.worker().waitIdle();
        state.ResumeTiming();
        window.open();
        session.worker().waitIdle();
        QCoreApplication::processEvents();
    }
    if (session.rowCount() == 0)
        state.SkipWithError("the search found nothing");
}
BENCHMARK(BM_FindAllOpen)->Unit(benchmark::kMillisecond);

// What the search holds: the resident memory after a search of the 99 lists
// beyond what the program held before it, against the files' size, and what
// stays after the window closes.
void BM_FindAllMemory(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto t = listsApp(state.range(0) != 0);
        FindAllSession &session = t->app.findAll();
        qint64 files = 0;
        for (int n = 1; n <= 99; ++n)
            files += QFileInfo(t->progFile(QStringLiteral("Gleanbox%1.txt").arg(n))).size();
        // The worker's thread and its stack exist before the measure starts.
        keystroke(session, QStringLiteral("q"));
        session.release();
        session.worker().waitIdle();
        if (!startPeakAfresh(state))
            return;
        const double before = statusKiB("VmRSS");
        state.ResumeTiming();
        keystroke(session, QStringLiteral("klm"));
        state.PauseTiming();
        const double held = statusKiB("VmRSS") - before;
        const double peak = statusKiB("VmHWM") - before;
        session.release();
        session.worker().waitIdle();
        ::malloc_trim(0);
        const double after = statusKiB("VmRSS") - before;
        state.counters["files_MiB"] = double(files) / (1024 * 1024);
        state.counters["held_MiB"] = held / 1024;
        state.counters["peak_MiB"] = peak / 1024;
        state.counters["held_per_file_byte"] = held * 1024 / double(files);
        state.counters["after_close_MiB"] = after / 1024;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FindAllMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
