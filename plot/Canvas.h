#pragma once

#include "Point.h"

#include <cstddef>
#include <cstdint>

namespace plot {

struct TColor {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    friend constexpr bool operator==(TColor, TColor) = default;
};

inline constexpr TColor clWhite{255, 255, 255};
inline constexpr TColor clBlack{0, 0, 0};

// What the renderer needs of a drawing surface, and nothing more. The pen is always black, one
// pixel wide, solid. Coordinates may lie anywhere; what falls outside 0..Width-1 x 0..Height-1 is
// clipped away.
class TCanvas {
  public:
    virtual ~TCanvas() = default;

    // Colour of the inside of later rectangles and ellipses.
    virtual void SetBrushColor(TColor Color) = 0;
    // Columns X1..X2-1, rows Y1..Y2-1: the outer ring in the pen, the rest in the brush.
    virtual void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    // The ellipse inscribed in the same half-open box; the current position is untouched.
    virtual void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    virtual void MoveTo(std::int32_t X, std::int32_t Y) = 0;
    // From the current position to (X, Y), leaving out (X, Y) itself; then (X, Y) is current.
    virtual void LineTo(std::int32_t X, std::int32_t Y) = 0;
    // MoveTo the first of Count >= 1 points, then LineTo each of the others in order. A canvas
    // that draws the whole run in one call, without a call per line, overrides this.
    virtual void Polyline(const TPoint* Points, std::size_t Count) {
        MoveTo(Points[0].X, Points[0].Y);
        for (std::size_t K = 1; K < Count; ++K) {
            LineTo(Points[K].X, Points[K].Y);
        }
    }
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
};

} // namespace plot
