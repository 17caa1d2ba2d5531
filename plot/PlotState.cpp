/*
 * Derives the axis vectors from the handles and sets the starting ranges, grid counts and handle
 * layout.
 */
#include "PlotState.h"

namespace plot {

std::array<TPoint, 3> AxisVectors(const std::array<TPoint, 4>& Handles) {
    std::array<TPoint, 3> Axes;
    for (std::size_t k = 0; k < Axes.size(); ++k) {
        Axes[k] = AxisVector(Handles[0], Handles[k + 1]);
    }
    return Axes;
}

void ApplyDefaults(TPlotState& S, std::int32_t SpinValueX, std::int32_t SpinValueY) {
    S.XMin = -2.0;
    S.XMax = 4.0;
    S.YMin = -2.0;
    S.YMax = 4.0;
    S.ZMin = -2.0;
    S.ZMax = 2.0;
    // No clamping here: 65537 would be stored as 1, and 0 stays 0.
    S.NX = static_cast<std::uint16_t>(SpinValueX);
    S.NY = static_cast<std::uint16_t>(SpinValueY);
    // AxisVectors turns these into (-80, 100), (200, 0) and (0, -180), a negative Y pointing up.
    S.Handles[0] = MakePoint(100, 200);
    S.Handles[1] = MakePoint(20, 300);
    S.Handles[2] = MakePoint(300, 200);
    S.Handles[3] = MakePoint(100, 20);
    S.HandleRadius = 5;
}

} // namespace plot
