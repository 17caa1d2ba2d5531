#pragma once

#include <cstdint>

namespace plot {

// A pixel position in the field's client coordinates: origin top-left, Y grows downwards.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend constexpr bool operator==(TPoint, TPoint) = default;
};

constexpr TPoint MakePoint(std::int32_t X, std::int32_t Y) {
    return TPoint{X, Y};
}

// Tip minus origin, wrapping at 32 bits like every pixel computation.
TPoint AxisVector(TPoint Origin, TPoint Tip);

} // namespace plot
