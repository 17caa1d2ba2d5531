#include "TouchPick.h"

#include "Interaction.h"

#include <cstdlib>

namespace controls {

std::int32_t NearestHandleInReach(const std::array<plot::TPoint, 4>& Handles, plot::TPoint P) {
    std::int32_t Nearest = -1;
    std::int64_t NearestSquare = std::int64_t{TouchReach} * TouchReach;
    for (std::int32_t K = 0; K < static_cast<std::int32_t>(Handles.size()); ++K) {
        // In 64 bits, as the differences of 32-bit positions need 33; a centre this far along
        // either axis is out of reach, which keeps the squares small.
        const std::int64_t DX = std::int64_t{P.X} - Handles[K].X;
        const std::int64_t DY = std::int64_t{P.Y} - Handles[K].Y;
        if (std::llabs(DX) >= TouchReach || std::llabs(DY) >= TouchReach) {
            continue;
        }
        const std::int64_t Square = DX * DX + DY * DY;
        if (Square < NearestSquare) {
            Nearest = K;
            NearestSquare = Square;
        }
    }
    return Nearest;
}

void HandleTouchDown(plot::TPlotState& S, std::int32_t X, std::int32_t Y) {
    plot::HandleMouseDown(S, X, Y);
    if (S.DragIndex < 0) {
        S.DragIndex = NearestHandleInReach(S.Handles, plot::MakePoint(X, Y));
    }
}

} // namespace controls
