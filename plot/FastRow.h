#pragma once

#include "Extended.h"
#include "PlotState.h"
#include "Point.h"

#include <cstddef>
#include <vector>

namespace plot {

// The screen positions of a whole grid, worked out fast and always to PlainVertex's pixels.
//
// Exact: every vertex is a column's parts (cos x, Axes[0] * u + Handles[0]) and a row's parts
// (sin y, y * y + 1, Axes[1] * v) in extended precision, as PlainVertex forms them; ExactRow
// finishes a row from them with PlainVertex's steps, in its order of additions.
// Fast: QuickRow finishes a row from the same parts rounded to double, on vectors, and knows how
// far each double position may lie from the extended one.
// Hand-over: a row goes to ExactRow whole when a vertex of it lies within that bound of a
// half-integer (an exact tie, say), and every row does when the z range's width is no power of
// two or the handles are so far off that a coordinate may pass QuickLimit.
// The cosines and sines come from a TGridTrig kept per thread, with the bits a fresh computation
// gives.

// The grid's vertices: the world coordinate of each column and row, and vertex (i, j) at
// i * Y.size() + j.
struct TGridVertices {
    std::vector<double> X;
    std::vector<double> Y;
    std::vector<TPoint> Points;
};

// Every vertex of S's grid, S.Axes as a paint derives them; the same as PlainVertex for each.
TGridVertices GridVertices(const TPlotState& S);

// (Value - Min) / (Max - Min) for one range, prepared once per paint: difference and quotient in
// extended precision, rounded to double. When the width is a power of two the quotient equals the
// product with the width's reciprocal, bit for bit: such a division only moves the exponent, and
// the extended exponent range cannot underflow from a difference of doubles.
struct TUnitScale {
    double Min = 0.0;
    TExtended Width = 1;
    TExtended Reciprocal = 0; // 0 when the width is not a power of two
};

TUnitScale MakeUnitScale(double Min, double Max);
// UnitOfRange through a prepared scale: the same bits.
double UnitOfScale(double Value, const TUnitScale& Scale);

// What one column (fixed i) and one row (fixed j) contribute to their vertex's screen position.
struct TColumnParts {
    TExtended Cos;      // cos(x)
    TExtended PartialX; // Axes[0].X * u + Handles[0].X
    TExtended PartialY;
};

struct TRowParts {
    TExtended Sin;         // sin(y)
    TExtended Denominator; // y * y + 1
    TExtended OffsetX;     // Axes[1].X * v
    TExtended OffsetY;
};

// A column's and a row's parts from their coordinates, the cosine and sine left at 0 for the
// caller, with S.Axes as the paint derived them.
TColumnParts MakeColumnParts(const TPlotState& S, double x);
TRowParts MakeRowParts(const TPlotState& S, double y);

// The vertices of one row over Count columns into Out: z, then w = UnitOfScale(z), then
// RoundToPixel((Partial + Offset) + Axes[2] * w) for each coordinate, every step in extended
// precision: PlainVertex's steps for a row at once. W is scratch room for Count values. Three
// passes over the columns, each of which keeps its few factors in registers.
void ExactRow(const TUnitScale& ZScale, TPoint ZAxis, const TColumnParts* Columns,
              std::size_t Count, const TRowParts& Row, double* W, TPoint* Out);

// The same steps in double precision, from the parts rounded to double: far cheaper, and what
// decides nearly every pixel. The double position lies within a bound of the extended one; where
// no half-integer lies within that bound of either coordinate, both round to the same pixel.
//
// The bound, with e = 2^-53 and R the z range's reciprocal width (a power of two): the double z
// is within 7e|z| of the extended one (five roundings against three), w within
// 10e R (|z| + |ZMin|), and each coordinate within
//     e (3.2 (|Partial| + |Offset|) + |Z| (10 R (|z| + |ZMin|) + 2.2 |w|)),
// Z being the z axis's component. QuickErrorScale = 64e covers that several times over; the
// magnitudes are taken as their largest over the whole grid.
inline constexpr double QuickErrorScale = 0x1p-47;
// Coordinates up to this go the quick way: the candidates convert to 32 bits as they are, and
// NearestInteger holds only far below 2^51.
inline constexpr double QuickLimit = 0x1p30;

// The largest magnitudes of a grid's parts, rounded to double.
struct TPartMagnitudes {
    double Cos = 0.0;
    double SinOverDenominator = 0.0;
    double PartialX = 0.0;
    double PartialY = 0.0;
    double OffsetX = 0.0;
    double OffsetY = 0.0;
};

// What the quick path needs for one grid. Usable is false when the z range's reciprocal width is
// not a power of two that a double holds, or when a coordinate may pass QuickLimit.
struct TQuickBounds {
    bool Usable = false;
    double ZMin = 0.0;
    double Reciprocal = 0.0;
    double ZX = 0.0;
    double ZY = 0.0;
    // 1/2 less the error bound: a double coordinate this close to its nearest integer rounds to the
    // same pixel as the extended one.
    double RoundingHoldsWithinX = 0.0;
    double RoundingHoldsWithinY = 0.0;
};

TQuickBounds MakeQuickBounds(const TUnitScale& Scale, TPoint ZAxis, const TPartMagnitudes& Largest);

// One row of vertices: the columns' parts in arrays of Count, the row's as scalars. Writes the
// nearest integers of the double positions to X and Y, and to Slack how far inside its bound each
// vertex is; returns whether every one of them is sure (all slacks positive). If not, the row must
// be worked out with ExactRow. The arithmetic is a loop with no branch, on vectors.
bool QuickRow(const TQuickBounds& Bounds, std::size_t Count, const double* Cos,
              const double* PartialX, const double* PartialY, double Sin, double Denominator,
              double OffsetX, double OffsetY, double* X, double* Y, double* Slack);

} // namespace plot
