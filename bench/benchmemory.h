#pragma once

namespace benchmark {
class State;
}

// The kilobytes after `key` ("VmRSS", "VmHWM") in /proc/self/status; -1
// when it cannot be read.
double statusKiB(const char *key);

// Gives the heap's free memory back and starts the peak resident memory
// afresh from what is resident now; false, the benchmark skipped, when the
// system does not let it.
bool startPeakAfresh(benchmark::State &state);
