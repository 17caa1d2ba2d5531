#pragma once

#include "Extended.h"
#include "PlotState.h"
#include "Point.h"
#include "Wrap32.h"

#include <cstdint>

namespace plot {

// The numeric rules of the picture as written, and the vertex they define. FastRow.h computes
// the same vertices a whole row at a time, and is held to PlainVertex. The small rules are
// defined here, inline: the rows take them for every column, row and vertex.

// y * y + 1 in extended precision.
inline TExtended YSquaredPlusOne(double y) {
    const TExtended ly = y;
    return ly * ly + 1;
}

// (Value - Min) / (Max - Min): difference and quotient in extended precision, rounded to double.
inline double UnitOfRange(double Value, double Min, double Max) {
    return ((TExtended(Value) - Min) / (TExtended(Max) - Min)).ToDouble();
}

// k * Delta + Min: the exact product is added in extended precision and the sum rounded once.
inline double GridCoordinate(std::int32_t k, double Delta, double Min) {
    return (TExtended(k) * Delta + Min).ToDouble();
}

// (Max - Min) / Count in extended precision, rounded to double.
inline double GridSpacing(double Min, double Max, std::uint16_t Count) {
    return ((TExtended(Max) - Min) / std::int32_t{Count}).ToDouble();
}

// Nearest integer with ties to even, formed as a 64-bit integer of which the low 32 bits are kept.
inline std::int32_t RoundToPixel(TExtended v) {
    return Low32(v.RoundToInt64());
}

// cos(x) * sin(y) / (y * y + 1) from its three factors, each kept in extended precision, the
// quotient rounded once to double.
inline double SurfaceZFromParts(TExtended CosX, TExtended SinY, TExtended YSquaredPlusOne) {
    return (CosX * SinY / YSquaredPlusOne).ToDouble();
}

// cos(x) * sin(y) / (y * y + 1), cos and sin correctly rounded, in extended precision, rounded
// once to double.
double SurfaceZ(double x, double y);

// The screen position of vertex (i, j) of S's grid straight from the formulas, one vertex at a
// time, in extended precision: the definition of the picture. The axes are derived from the
// handles as a paint derives them.
TPoint PlainVertex(const TPlotState& S, std::int32_t i, std::int32_t j);

} // namespace plot
