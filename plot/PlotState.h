#pragma once

#include "Point.h"

#include <array>
#include <cstdint>

namespace plot {

// The grid counts the spin controls offer and the plot accepts, and the count both start at.
inline constexpr std::int32_t MinGridCount = 1;
inline constexpr std::int32_t MaxGridCount = 50;
inline constexpr std::int32_t StartGridCount = 20;
// The field's designed size in pixels.
inline constexpr std::int32_t FieldWidth = 358;
inline constexpr std::int32_t FieldHeight = 313;

// Everything the renderer and the mouse and spin handlers share. The window keeps one instance
// for the whole run; tests and tools make their own.
struct TPlotState {
    // 0 origin, 1 end of the X axis, 2 end of the Y axis, 3 end of the Z axis. Also the order in
    // which circles are drawn and picked.
    std::array<TPoint, 4> Handles{};
    // Handles[k + 1] - Handles[0]; rewritten at the start of every paint, never read in between.
    std::array<TPoint, 3> Axes{};
    // Pointer position of the latest press or movement over the field.
    TPoint MousePos{};
    // Handle picked by the latest press: -1 none, 0..3 an index into Handles. Starts at -1 so that
    // a release with no press before it moves nothing.
    std::int32_t DragIndex = -1;
    std::int32_t HandleRadius = 0;
    double XMin = 0.0;
    double XMax = 0.0;
    double YMin = 0.0;
    double YMax = 0.0;
    double ZMin = 0.0;
    double ZMax = 0.0;
    // Grid intervals along x and y; MinGridCount..MaxGridCount once the defaults are applied.
    std::uint16_t NX = 0;
    std::uint16_t NY = 0;
};

// What every paint stores in Axes: AxisVector(Handles[0], Handles[k + 1]) for k = 0, 1, 2, the X,
// Y and Z axes from the origin to their ends.
std::array<TPoint, 3> AxisVectors(const std::array<TPoint, 4>& Handles);

// The create handler's assignments: ranges, grid counts from the two spin controls' values (low
// 16 bits, as a 16-bit store keeps them), default handles, radius. Axes, MousePos and DragIndex
// are left as they are.
void ApplyDefaults(TPlotState& S, std::int32_t SpinValueX, std::int32_t SpinValueY);

} // namespace plot
