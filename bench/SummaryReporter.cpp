#include "SummaryReporter.h"

namespace surface_bench {

namespace {

// A case that times itself (a whole process, by the wall clock) reports that time; every other
// case the CPU time of the calling thread.
double MillisecondsPerCall(const benchmark::BenchmarkReporter::Run& R) {
    const double Time =
        R.run_name.time_type.empty() ? R.GetAdjustedCPUTime() : R.GetAdjustedRealTime();
    return Time / benchmark::GetTimeUnitMultiplier(R.time_unit) * 1e3;
}

} // namespace

void TSummaryReporter::ReportRuns(const std::vector<Run>& Reports) {
    ConsoleReporter::ReportRuns(Reports);
    for (const Run& R : Reports) {
        Keep(R);
    }
}

void TSummaryReporter::Keep(const Run& R) {
    if (R.error_occurred) {
        return;
    }
    const std::string& Name = R.run_name.function_name;
    if (R.run_type == Run::RT_Iteration) {
        Single_[Name] = MillisecondsPerCall(R);
    } else if (R.aggregate_name == "median") {
        Median_[Name] = MillisecondsPerCall(R);
    }
}

std::optional<double> TSummaryReporter::Milliseconds(const std::string& Name) const {
    if (const auto It = Median_.find(Name); It != Median_.end()) {
        return It->second;
    }
    if (const auto It = Single_.find(Name); It != Single_.end()) {
        return It->second;
    }
    return std::nullopt;
}

} // namespace surface_bench
