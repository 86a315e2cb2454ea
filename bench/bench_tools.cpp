// The text tools where their cost grows with the list or the clipboard text.
#include "benchlists.h"
#include "feedback.h"
#include "gathersplitcommands.h"
#include "liststore.h"
#include "optionpicker.h"
#include "sortcommand.h"
#include "sortorder.h"
#include "testapp.h"
#include "texttools.h"
#include "transforms.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// 1000 items of five words from a small vocabulary, so that first words
// repeat and the sort goes on to later words.
QStringList fiveWordItems()
{
    static const char *const words[] = {"alpha", "Beta", "gamma", "delta", "Epsilon", "zeta",
                                        "eta", "theta", "iota", "kappa", "lambda", "mu"};
    QRandomGenerator random(1000);
    QStringList items;
    for (int i = 0; i < 1000; ++i) {
        QStringList item;
        for (int w = 0; w < 5; ++w)
            item << QString::fromLatin1(words[random.bounded(12)]);
        items << item.join(QLatin1Char(' '));
    }
    return items;
}

void BM_SortOrder1000(benchmark::State &state)
{
    const QStringList items = fiveWordItems();
    for (auto _ : state) {
        const QList<qint16> order = sortOrder(items, false);
        if (order.at(999) < 0 || order.at(1000) != -1)
            state.SkipWithError("the order is incomplete");
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortOrder1000)->Unit(benchmark::kMillisecond);

// The transform alone of a 4 MiB clipboard text (the routing adds the
// clipboard round trip).
void BM_UpperCase4MiBTransform(benchmark::State &state)
{
    QString text;
    while (text.size() < 4 * 1024 * 1024)
        text += QStringLiteral("the quick brown fox jumps over the lazy dog\r\n");
    for (auto _ : state) {
        const TransformResult result = applyTransform(Transform::UpperCase, text);
        if (result.text.size() != text.size())
            state.SkipWithError("the text changed its length");
        benchmark::DoNotOptimize(result.text.constData());
    }
}
BENCHMARK(BM_UpperCase4MiBTransform)->Unit(benchmark::kMillisecond);

void openAndLoad(TestApp &t, const QByteArray &bytes)
{
    openList(t, bytes);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.errors().setAppReady(true);
}

// Puts the list file back as `bytes` and reloads it, outside the timing.
void restore(benchmark::State &state, TestApp &t, const QByteArray &bytes)
{
    state.PauseTiming();
    writeBytes(t.app.list().listPath(), bytes);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.errors().setAppReady(true);
    t.desk.messages.clear();
    t.desk.timed.clear();
    state.ResumeTiming();
}

// The sort command on the large list: the order, WriteList and the reload.
void BM_SortLarge(benchmark::State &state)
{
    TestApp t;
    const QByteArray file = largeListFile();
    openAndLoad(t, file);
    t.app.list().recordSelection(500);
    for (auto _ : state) {
        t.app.sort().sort();
        // The first words 0, 1, 10, 100... compare as text.
        const ListStore &list = t.app.list();
        if (list.count() != 1000 || !list.item(0).startsWith(QLatin1String("0 "))
            || !list.item(1).startsWith(QLatin1String("1 "))
            || !list.item(2).startsWith(QLatin1String("10 ")) || t.desk.messages.size() != 1)
            state.SkipWithError("the sort did not do what it should");
        restore(state, t, file);
    }
}
BENCHMARK(BM_SortLarge)->Unit(benchmark::kMillisecond);

// 1000 lines split into an empty list, with the reload that follows.
void BM_SplitPaste1000(benchmark::State &state)
{
    TestApp t;
    openAndLoad(t, QByteArray(""));
    QStringList lines;
    for (int i = 0; i < 1000; ++i)
        lines << QStringLiteral("line %1 of the pasted text").arg(i);
    t.clipboard.put(lines.join(QStringLiteral("\r\n")));
    for (auto _ : state) {
        t.app.gatherSplit().splitPaste(8);
        if (t.app.list().count() != 1000 || !t.desk.messages.isEmpty())
            state.SkipWithError("the split paste did not do what it should");
        restore(state, t, QByteArray(""));
    }
}
BENCHMARK(BM_SplitPaste1000)->Unit(benchmark::kMillisecond);

// Upper case of a 4 MiB clipboard text, routed to the clipboard.
void BM_UpperCase4MiB(benchmark::State &state)
{
    TestApp t;
    openAndLoad(t, QByteArray("an item"));
    QString text;
    while (text.size() < 4 * 1024 * 1024)
        text += QStringLiteral("the quick brown fox jumps over the lazy dog\r\n");
    for (auto _ : state) {
        state.PauseTiming();
        t.clipboard.put(text);
        state.ResumeTiming();
        t.app.textTools().transform(Transform::UpperCase);
        if (t.clipboard.held().size() != text.size() || t.app.feedback().status() != QLatin1String("clipboard only"))
            state.SkipWithError("the transform did not reach the clipboard");
    }
}
BENCHMARK(BM_UpperCase4MiB)->Unit(benchmark::kMillisecond);

} // namespace
