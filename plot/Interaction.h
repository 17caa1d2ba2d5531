#pragma once

#include "PlotHost.h"
#include "PlotState.h"

#include <cstdint>

namespace plot {

// True when MousePos lies strictly inside the circle of radius R around P.
bool NearHandle(const TPlotState& S, TPoint P, double R);

// A press only picks: the first handle, in index order, whose circle holds the pointer.
void HandleMouseDown(TPlotState& S, std::int32_t X, std::int32_t Y);
// The hand over a handle, the default arrow elsewhere; the picture does not change.
void HandleMouseMove(TPlotState& S, TPlotHost& Host, std::int32_t X, std::int32_t Y);
// Puts the picked handle's centre at the release point, then redraws.
void HandleMouseUp(TPlotState& S, TPlotHost& Host, std::int32_t X, std::int32_t Y);

enum class TGridAxis { X, Y };

// A spin control's value brought into MinGridCount..MaxGridCount.
std::uint16_t ClampGridCount(std::int32_t Value);
// Stores the corrected count for the axis, then redraws.
void HandleGridChange(TPlotState& S, TPlotHost& Host, TGridAxis Axis, std::int32_t Value);

} // namespace plot
