/*
 * Works out one surface vertex from scratch: grid indices become coordinates, these give a height,
 * and all three, scaled to their ranges, weight the axis vectors added to the origin handle.
 */
#include "VertexMath.h"

#include "ExtendedTrig.h"

#include <array>

namespace plot {

double SurfaceZ(double x, double y) {
    return SurfaceZFromParts(Cos(x), Sin(y), YSquaredPlusOne(y));
}

TPoint PlainVertex(const TPlotState& S, std::int32_t i, std::int32_t j) {
    const std::array<TPoint, 3> Axes = AxisVectors(S.Handles);
    const double x = GridCoordinate(i, GridSpacing(S.XMin, S.XMax, S.NX), S.XMin);
    const double y = GridCoordinate(j, GridSpacing(S.YMin, S.YMax, S.NY), S.YMin);
    const double z = SurfaceZ(x, y);
    // UnitOfRange has already rounded each fraction to double; widening it keeps the products
    // below in extended precision.
    const TExtended u = UnitOfRange(x, S.XMin, S.XMax);
    const TExtended v = UnitOfRange(y, S.YMin, S.YMax);
    const TExtended w = UnitOfRange(z, S.ZMin, S.ZMax);
    auto Coordinate = [&](std::int32_t Origin, std::int32_t A0, std::int32_t A1, std::int32_t A2) {
        // The order of the sums matters: each extended addition rounds, so regrouping the terms
        // could tip a value near a half to the neighbouring pixel.
        return RoundToPixel(((TExtended(A0) * u + Origin) + TExtended(A1) * v) + TExtended(A2) * w);
    };
    return MakePoint(Coordinate(S.Handles[0].X, Axes[0].X, Axes[1].X, Axes[2].X),
                     Coordinate(S.Handles[0].Y, Axes[0].Y, Axes[1].Y, Axes[2].Y));
}

} // namespace plot
