#pragma once

#include "SummaryReporter.h"

#include <optional>
#include <ostream>
#include <string>

namespace surface_bench {

// The goals for one redraw on this machine class, all single-threaded.
inline constexpr double SmallFieldBudgetMs = 0.1;    // 50x50 at 358x313
inline constexpr double LargeFieldOverFill = 1.2;    // 50x50 at 3840x2160, against the fill alone
inline constexpr double FarHandlesOverDefault = 2.0; // any far-handle set, against the default
inline constexpr double GridStepOverRedraw = 1.2;    // 50x50 at 358x313 after a step, same grid

// A figure for the tables, or "-" when it was not measured.
std::string Cell(std::optional<double> Value, const char* Pattern = "%.4f");
// Over / Under, when both were measured and Under is positive.
std::optional<double> Ratio(std::optional<double> Over, std::optional<double> Under);
// One line: what was measured against what was allowed, and the verdict. True when it holds.
bool PrintGoal(const std::string& What, std::optional<double> Measured, double Limit,
               const char* Unit, std::ostream& Out);

// Prints the table of redraw, fill and far-handle times with their ratios, then one line per goal.
// Returns true when every goal was measured and holds (a goal against gnuplot may be skipped).
bool PrintGoalReport(const TSummaryReporter& Results, std::ostream& Out);

} // namespace surface_bench
