#include "Interaction.h"

#include "Extended.h"

#include <algorithm>

namespace plot {

namespace {

// The first handle, in index order, within reach of MousePos; -1 when there is none.
std::int32_t HandleUnderPointer(const TPlotState& S) {
    const double R = S.HandleRadius;
    for (std::int32_t k = 0; k < 4; ++k) {
        if (NearHandle(S, S.Handles[k], R)) {
            return k;
        }
    }
    return -1;
}

} // namespace

bool NearHandle(const TPlotState& S, TPoint P, double R) {
    // Differences and squares are taken exactly: in 32 bits they would wrap, and a pointer 65,536
    // pixels away would square to 0 and count as a hit. Squares of 32-bit differences fit the
    // 64-bit significand, and a sum rounded from there stays far above any radius squared.
    const TExtended dx = std::int64_t{S.MousePos.X} - P.X;
    const TExtended dy = std::int64_t{S.MousePos.Y} - P.Y;
    const TExtended R2 = TExtended(R) * R;
    return dx * dx + dy * dy < R2;
}

void HandleMouseDown(TPlotState& S, std::int32_t X, std::int32_t Y) {
    S.DragIndex = -1;
    S.MousePos = MakePoint(X, Y);
    S.DragIndex = HandleUnderPointer(S);
}

void HandleMouseMove(TPlotState& S, TPlotHost& Host, std::int32_t X, std::int32_t Y) {
    S.MousePos = MakePoint(X, Y);
    Host.SetCursor(HandleUnderPointer(S) >= 0 ? crHandPoint : crDefault);
}

void HandleMouseUp(TPlotState& S, TPlotHost& Host, std::int32_t X, std::int32_t Y) {
    if (S.DragIndex >= 0 && S.DragIndex <= 3) {
        S.Handles[S.DragIndex] = MakePoint(X, Y);
    }
    Host.PaintNow();
}

std::uint16_t ClampGridCount(std::int32_t Value) {
    return static_cast<std::uint16_t>(std::clamp(Value, MinGridCount, MaxGridCount));
}

void HandleGridChange(TPlotState& S, TPlotHost& Host, TGridAxis Axis, std::int32_t Value) {
    (Axis == TGridAxis::X ? S.NX : S.NY) = ClampGridCount(Value);
    Host.PaintNow();
}

} // namespace plot
