/*
 * Reads this process's memory figures from Linux's /proc and restarts its peak figure.
 */
#include "benchmemory.h"

#include <QByteArray>
#include <QFile>

#include <benchmark/benchmark.h>
#include <malloc.h>

double statusKiB(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        // A line "VmRSS:   1234 kB" is cut to "1234 kB", then to 1234.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

bool startPeakAfresh(benchmark::State &state)
{
    ::malloc_trim(0);
    // The trim comes first, as the new peak starts from what is still resident at this point.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
        state.SkipWithError("the peak resident memory cannot be reset");
        return false;
    }
    return true;
}
