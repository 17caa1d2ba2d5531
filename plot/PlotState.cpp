#include "PlotState.h"

namespace plot {

void ApplyDefaults(TPlotState& S, std::int32_t SpinValueX, std::int32_t SpinValueY) {
    S.XMin = -2.0;
    S.XMax = 4.0;
    S.YMin = -2.0;
    S.YMax = 4.0;
    S.ZMin = -2.0;
    S.ZMax = 2.0;
    S.NX = static_cast<std::uint16_t>(SpinValueX);
    S.NY = static_cast<std::uint16_t>(SpinValueY);
    S.Handles[0] = MakePoint(100, 200);
    S.Handles[1] = MakePoint(20, 300);
    S.Handles[2] = MakePoint(300, 200);
    S.Handles[3] = MakePoint(100, 20);
    S.HandleRadius = 5;
}

} // namespace plot
