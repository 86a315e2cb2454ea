#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// The usual display of the figures, which also keeps count of the runs
// that a sanity check stopped (SkipWithError): a benchmark that measured
// the wrong thing must end its executable with a failure, not with figures.
class SanityReporter : public benchmark::BenchmarkReporter
{
public:
    SanityReporter();

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

    int failedRuns() const { return m_failed; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_display;
    int m_failed = 0;
};

// Runs the benchmarks the command line names and gives the exit status:
// 1 when a sanity check failed or an argument was not understood.
int runBenchmarks(int argc, char **argv);
