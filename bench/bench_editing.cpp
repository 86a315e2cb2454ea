// Adding to and rewriting the large list: each operation with the reload that
// follows it, as the user waits for both.
#include "benchlists.h"
#include "intake.h"
#include "itemedits.h"
#include "liststore.h"
#include "movemerge.h"
#include "stagedfile.h"
#include "testapp.h"


#include <QFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

constexpr int middle = 500;

void openAndLoad(TestApp &t, const QByteArray &bytes)
{
    openList(t, bytes);
    // The list file as a user's would be: on the disk, not waiting to be written.
    QFile f(t.app.list().listPath());
    if (!f.open(QIODevice::ReadOnly) || ::fsync(f.handle()) != 0)
        qFatal("cannot flush the list file");
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.errors().setAppReady(true);
}

// Writes `bytes` over `path` and waits until they are on the disk, so the
// next timed operation does not pay for flushing them.
void writeSettled(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()
        || ::fsync(f.handle()) != 0)
        qFatal("cannot write %s", qPrintable(path));
}

// Puts the list file back as `bytes` and reloads it, outside the timing.
void restore(benchmark::State &state, TestApp &t, const QByteArray &bytes)
{
    state.PauseTiming();
    writeSettled(t.app.list().listPath(), bytes);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.errors().setAppReady(true);
    state.ResumeTiming();
}

// Outside the timing, a pause as between two edits of a user: the replaced
// file is freed and the disk is done with the last flush before the next
// operation is timed, so one iteration's aftermath is not charged to the next.
void settle(benchmark::State &state)
{
    state.PauseTiming();
    QThread::msleep(150);
    state.ResumeTiming();
}

void checkCount(benchmark::State &state, TestApp &t, int expected)
{
    if (t.app.list().count() != expected || !t.desk.messages.isEmpty())
        state.SkipWithError("the operation did not do what it should");
}

void BM_PasteLarge(benchmark::State &state)
{
    TestApp t;
    const QByteArray file = benchListFile(999, 64 * 1024);
    openAndLoad(t, file);
    const QString item(40, QLatin1Char('p'));
    for (auto _ : state) {
        t.app.intake().newItem(item);
        checkCount(state, t, 1000);
        restore(state, t, file);
    }
}
BENCHMARK(BM_PasteLarge)->Unit(benchmark::kMillisecond);

// A paste into a short list (100 items of 40 characters), with its reload:
// what every paste of a user costs, the append's record and flushes included.
void BM_PasteShort(benchmark::State &state)
{
    TestApp t;
    const QByteArray file = benchListFile(100, 40);
    openAndLoad(t, file);
    const QString item(40, QLatin1Char('p'));
    for (auto _ : state) {
        t.app.intake().newItem(item);
        checkCount(state, t, 101);
        restore(state, t, file);
    }
}
BENCHMARK(BM_PasteShort)->Unit(benchmark::kMicrosecond);

// An erase in a short list, with its reload: the smallest whole rewrite.
void BM_EraseShort(benchmark::State &state)
{
    TestApp t;
    const QByteArray file = benchListFile(100, 40);
    openAndLoad(t, file);
    ItemEdits &edits = t.app.itemEdits();
    for (auto _ : state) {
        t.app.list().recordSelection(50);
        edits.eraseSelected();
        checkCount(state, t, 99);
        restore(state, t, file);
    }
}
BENCHMARK(BM_EraseShort)->Unit(benchmark::kMicrosecond);

// The floor of every rewrite: the same 64 MiB written to a new file beside
// the list, flushed and renamed over it once.
void BM_WriteFlushLarge(benchmark::State &state)
{
    TestApp t;
    const QByteArray file = largeListFile();
    openAndLoad(t, file);
    for (auto _ : state) {
        StagedFile::replace(t.app.list().listPath(), file);
        settle(state);
    }
}
BENCHMARK(BM_WriteFlushLarge)->Unit(benchmark::kMillisecond);

// Erases the middle item of the large list again and again; with `pauseSeconds`,
// each erase comes after a user's pause that long: the memory the last edit
// freed is then no longer at hand as it is in a tight loop, where the system
// gives the same pages back at once. That is what an erase costs in real use.
void eraseInLargeList(benchmark::State &state, int pauseSeconds)
{
    TestApp t;
    const QByteArray file = largeListFile();
    openAndLoad(t, file);
    ItemEdits &edits = t.app.itemEdits();
    for (auto _ : state) {
        if (pauseSeconds > 0) {
            state.PauseTiming();
            QThread::sleep(pauseSeconds);
            state.ResumeTiming();
        }
        t.app.list().recordSelection(middle);
        edits.eraseSelected();
        checkCount(state, t, 999);
        restore(state, t, file);
    }
}

void BM_EraseLarge(benchmark::State &state)
{
    eraseInLargeList(state, 0);
}
BENCHMARK(BM_EraseLarge)->Unit(benchmark::kMillisecond);

void BM_EraseLargeAfterPause(benchmark::State &state)
{
    eraseInLargeList(state, 6);
}
BENCHMARK(BM_EraseLargeAfterPause)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_UpdateLarge(benchmark::State &state)
{
    TestApp t;
    openAndLoad(t, largeListFile());
    ItemEdits &edits = t.app.itemEdits();
    const QString texts[] = {QString(64 * 1024, QLatin1Char('u')), QString(64 * 1024, QLatin1Char('v'))};
    int turn = 0;
    for (auto _ : state) {
        edits.Update(middle, texts[turn++ % 2], false, ItemEdits::Reload{middle, true});
        checkCount(state, t, 1000);
        settle(state);
    }
}
BENCHMARK(BM_UpdateLarge)->Unit(benchmark::kMillisecond);

void BM_SwapLarge(benchmark::State &state)
{
    TestApp t;
    openAndLoad(t, largeListFile());
    ItemEdits &edits = t.app.itemEdits();
    for (auto _ : state) {
        edits.Swap(middle, ItemEdits::Reload{middle + 1});
        checkCount(state, t, 1000);
        settle(state);
    }
}
BENCHMARK(BM_SwapLarge)->Unit(benchmark::kMillisecond);

// A merge of two neighbours in the middle of the large list, with its reload.
void BM_MergeLarge(benchmark::State &state)
{
    TestApp t;
    const QByteArray file = largeListFile();
    openAndLoad(t, file);
    for (auto _ : state) {
        t.app.list().recordSelection(middle);
        t.app.moves().mergeNext();
        checkCount(state, t, 999);
        restore(state, t, file);
    }
}
BENCHMARK(BM_MergeLarge)->Unit(benchmark::kMillisecond);

} // namespace
