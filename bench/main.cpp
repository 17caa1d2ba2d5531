// Times one full redraw of the field against the floor of filling its buffer, then prints the
// table of ratios and whether each goal holds. Exits with 1 when a goal is missed or not measured.
#include "GoalReport.h"
#include "PngCases.h"
#include "RedrawCases.h"
#include "SummaryReporter.h"

#include <benchmark/benchmark.h>

#include <iostream>

int main(int argc, char** argv) {
    surface_bench::RegisterRedrawCases();
    surface_bench::RegisterPngCases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    surface_bench::TSummaryReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
    return surface_bench::PrintGoalReport(Reporter, std::cout) ? 0 : 1;
}
