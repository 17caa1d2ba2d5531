#pragma once

#include "PlotState.h"

#include <array>
#include <cstdint>

namespace controls {

// How near a handle's centre a touch still takes it where no circle holds the point, in the
// field's pixels (the page draws one of them per CSS pixel): a fingertip covers far more than a
// handle's circle. The mouse and the pen keep the circle alone.
inline constexpr std::int32_t TouchReach = 22;

// The handle whose centre is nearest to P and closer than TouchReach, the lower index on a tie;
// -1 when none is that close.
std::int32_t NearestHandleInReach(const std::array<plot::TPoint, 4>& Handles, plot::TPoint P);

// A touch going down on the field: picks as a mouse press does (plot::HandleMouseDown), and where
// that picks nothing, the nearest handle in reach.
void HandleTouchDown(plot::TPlotState& S, std::int32_t X, std::int32_t Y);

} // namespace controls
