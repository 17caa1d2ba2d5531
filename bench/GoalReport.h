#pragma once

#include "SummaryReporter.h"

#include <ostream>

namespace surface_bench {

// The goals for one redraw on this machine class, all single-threaded.
inline constexpr double SmallFieldBudgetMs = 0.1;    // 50x50 at 358x313
inline constexpr double LargeFieldOverFill = 1.2;    // 50x50 at 3840x2160, against the fill alone
inline constexpr double FarHandlesOverDefault = 2.0; // any far-handle set, against the default
inline constexpr double GridStepOverRedraw = 1.2;    // 50x50 at 358x313 after a step, same grid

// Prints the table of redraw, fill and far-handle times with their ratios, then one line per goal.
// Returns true when every goal was measured and holds.
bool PrintGoalReport(const TSummaryReporter& Results, std::ostream& Out);

} // namespace surface_bench
