#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace surface_bench {

// Prints every run as the console reporter does and keeps, per case, the time of one call (CPU
// time, or the wall clock for a case that times itself): the median when the run was repeated,
// otherwise the single measurement.
class TSummaryReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& Reports) override;

    // Milliseconds per call of the case registered under Name, if it ran.
    std::optional<double> Milliseconds(const std::string& Name) const;

  private:
    void Keep(const Run& R);

    std::map<std::string, double> Single_;
    std::map<std::string, double> Median_;
};

} // namespace surface_bench
