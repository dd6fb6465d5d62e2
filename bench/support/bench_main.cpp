#include <benchmark/benchmark.h>

#include "core/context/ProcessContext.h"

// The benchmarks run on one process context, as the game does.
int main(int argc, char** argv) {
    core::ProcessContext context;
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
