#pragma once

#include "SummaryReporter.h"

#include <ostream>
#include <string>

namespace surface_bench {

// The PNG goals: one more frame of the core and its PNG writer against one more frame of
// gnuplot's png terminal, and surface-render's default picture as a whole process against
// gnuplot's, both gnuplot runs drawing a comparable plot.
inline constexpr double CorePngOverGnuplotFrame = 1.0 / 3.0;
inline constexpr double ProgramOverGnuplotProcess = 1.0 / 6.0;

// The frames of gnuplot's longer run; a frame's cost is what it adds over a run of one frame.
inline constexpr int GnuplotFrames = 21;

std::string CorePngName();
std::string ProgramPngName();
std::string GnuplotName(int Frames);

// Registers the core + PNG frame, the surface-render process and, where gnuplot is on the PATH,
// gnuplot's runs of 1 and GnuplotFrames frames. The processes are timed by the wall clock, from
// spawning to reaping. SURFACE_RENDER in the environment names another surface-render to time.
void RegisterPngCases();

// Prints the PNG figures and one line per goal, or why a goal was skipped. Returns false when a
// goal that could be measured was not met.
bool PrintPngGoals(const TSummaryReporter& Results, std::ostream& Out);

} // namespace surface_bench
