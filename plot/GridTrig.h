#pragma once

#include "Extended.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plot {

// cos of the grid's x coordinates and sin of its y coordinates, remembered per coordinate. A
// coordinate is k * Delta + Min for a count of intervals in MinGridCount..MaxGridCount and
// 0 <= k <= count, so a window meets at most 1325 of them per axis, and a grid step finds most of
// its values from the grids before it; each is stored under its count and index, and kept only
// while the coordinate found there has the same bits. The values are exactly Cos(x) and Sin(y).
class TGridTrig {
  public:
    // cos(x) of column k of a grid of Count intervals along x, x being that column's coordinate.
    TExtended Cos(std::uint16_t Count, std::int32_t k, double x);
    // sin(y) of row k of a grid of Count intervals along y.
    TExtended Sin(std::uint16_t Count, std::int32_t k, double y);

  private:
    struct TSlot {
        bool Known = false;
        double Coordinate = 0.0;
        TExtended Value;
    };

    static std::size_t SlotOf(std::uint16_t Count, std::int32_t k);

    std::vector<TSlot> Cos_;
    std::vector<TSlot> Sin_;
};

} // namespace plot
