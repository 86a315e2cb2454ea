// The text tools where their cost grows with the list or the clipboard text.
#include "sortorder.h"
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

} // namespace
