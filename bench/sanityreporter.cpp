/*
 * Runs the benchmarks through a reporter that hands each call on to the library's default display
 * and counts the runs that ended in an error, so that the count can decide the exit status.
 */
#include "sanityreporter.h"

#include <iostream>

SanityReporter::SanityReporter()
    : m_display(benchmark::CreateDefaultDisplayReporter())
{
}

bool SanityReporter::ReportContext(const Context &context)
{
    // The library sets the streams on this reporter, so the wrapped one must get them before it
    // prints.
    m_display->SetOutputStream(&GetOutputStream());
    m_display->SetErrorStream(&GetErrorStream());
    return m_display->ReportContext(context);
}

void SanityReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.error_occurred)
            ++m_failed;
    }
    m_display->ReportRuns(runs);
}

void SanityReporter::Finalize()
{
    m_display->Finalize();
}

int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SanityReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failedRuns() > 0) {
        std::cerr << argv[0] << ": " << reporter.failedRuns() << " run(s) failed their sanity check\n";
        return 1;
    }
    return 0;
}
