#pragma once

#include "Point.h"

#include <array>
#include <cstdint>

namespace reference {

// The first handle, in index order, whose circle of the given radius holds P strictly inside;
// -1 when none does. The plain rule in exact integers, for the tests to check the program's
// pick against: a difference of two 32-bit coordinates takes 33 bits and the sum of two squares
// 67, so all of it is done in 128 bits, where nothing can wrap or round.
inline std::int32_t FirstHandleHolding(const std::array<plot::TPoint, 4>& Handles, plot::TPoint P,
                                       std::int32_t Radius) {
    __extension__ using TWide = __int128;
    for (std::int32_t K = 0; K < 4; ++K) {
        const TWide Dx = TWide{P.X} - Handles[K].X;
        const TWide Dy = TWide{P.Y} - Handles[K].Y;
        if (Dx * Dx + Dy * Dy < TWide{Radius} * Radius) {
            return K;
        }
    }
    return -1;
}

} // namespace reference
