/*
 * Computes where the vertices of the surface grid fall on the screen, either one at a time from
 * the formulas or a row at a time from prepared parts. For rows, the caller builds the scale, the
 * column and row parts and the quick bounds, then runs QuickRow and falls back on ExactRow where
 * that reports doubt. Nothing is remembered between calls: all data travels in arguments. The
 * exact row must round at the same points and in the same order as the single vertex, or their
 * pixels could differ.
 */
#include "VertexMath.h"

#include "ExtendedTrig.h"
#include "Wrap32.h"

#include <algorithm>
#include <array>

namespace plot {

TExtended YSquaredPlusOne(double y) {
    const TExtended ly = y;
    // For real y the result is at least 1, so the division by it in SurfaceZFromParts never meets
    // zero.
    return ly * ly + 1;
}

double UnitOfRange(double Value, double Min, double Max) {
    return ((TExtended(Value) - Min) / (TExtended(Max) - Min)).ToDouble();
}

double GridCoordinate(std::int32_t k, double Delta, double Min) {
    // Delta is already rounded, so k equal to the count may miss the range's maximum by a last
    // bit.
    return (TExtended(k) * Delta + Min).ToDouble();
}

double GridSpacing(double Min, double Max, std::uint16_t Count) {
    return ((TExtended(Max) - Min) / std::int32_t{Count}).ToDouble();
}

std::int32_t RoundToPixel(TExtended v) {
    // A value of 2.5 gives 2 and 3.5 gives 4; 4294967301, which is 2^32 + 5, wraps to 5.
    return Low32(v.RoundToInt64());
}

double SurfaceZFromParts(TExtended CosX, TExtended SinY, TExtended YSquaredPlusOne) {
    return (CosX * SinY / YSquaredPlusOne).ToDouble();
}

double SurfaceZ(double x, double y) {
    return SurfaceZFromParts(Cos(x), Sin(y), YSquaredPlusOne(y));
}

TPoint PlainVertex(const TPlotState& S, std::int32_t i, std::int32_t j) {
    // Taken from the handles and not from S.Axes, so the result does not depend on a paint having
    // run.
    const std::array<TPoint, 3> Axes = AxisVectors(S.Handles);
    const double x = GridCoordinate(i, GridSpacing(S.XMin, S.XMax, S.NX), S.XMin);
    const double y = GridCoordinate(j, GridSpacing(S.YMin, S.YMax, S.NY), S.YMin);
    const double z = SurfaceZ(x, y);
    const TExtended u = UnitOfRange(x, S.XMin, S.XMax);
    const TExtended v = UnitOfRange(y, S.YMin, S.YMax);
    const TExtended w = UnitOfRange(z, S.ZMin, S.ZMax);
    auto Coordinate = [&](std::int32_t Origin, std::int32_t A0, std::int32_t A1, std::int32_t A2) {
        // Each extended addition rounds, so this grouping is part of the definition. With origin
        // 100, axis components 200, -50 and -80, and u = 0.5, v = 0.5, w = 0.25, the sum is 200 -
        // 25 - 20 = 155.
        return RoundToPixel(((TExtended(A0) * u + Origin) + TExtended(A1) * v) + TExtended(A2) * w);
    };
    return MakePoint(Coordinate(S.Handles[0].X, Axes[0].X, Axes[1].X, Axes[2].X),
                     Coordinate(S.Handles[0].Y, Axes[0].Y, Axes[1].Y, Axes[2].Y));
}

TUnitScale MakeUnitScale(double Min, double Max) {
    const TExtended Width = TExtended(Max) - Min;
    // A range of -2 to 2 has width 4 and reciprocal 0.25; width 3 stores 0, which makes
    // UnitOfScale divide.
    return {Min, Width, Width.IsPowerOfTwo() ? TExtended(1) / Width : TExtended(0)};
}

double UnitOfScale(double Value, const TUnitScale& Scale) {
    const TExtended Offset = TExtended(Value) - Scale.Min;
    return (Scale.Reciprocal != 0 ? Offset * Scale.Reciprocal : Offset / Scale.Width).ToDouble();
}

TColumnParts MakeColumnParts(const TPlotState& S, double x) {
    const TExtended u = UnitOfRange(x, S.XMin, S.XMax);
    // The origin is added here, so the row's offsets must leave it out.
    return {0, TExtended(S.Axes[0].X) * u + S.Handles[0].X,
            TExtended(S.Axes[0].Y) * u + S.Handles[0].Y};
}

TRowParts MakeRowParts(const TPlotState& S, double y) {
    const TExtended v = UnitOfRange(y, S.YMin, S.YMax);
    return {0, YSquaredPlusOne(y), TExtended(S.Axes[1].X) * v, TExtended(S.Axes[1].Y) * v};
}

void ExactRow(const TUnitScale& ZScale, TPoint ZAxis, const TColumnParts* Columns,
              std::size_t Count, const TRowParts& Row, double* W, TPoint* Out) {
    for (std::size_t i = 0; i < Count; ++i) {
        W[i] = SurfaceZFromParts(Columns[i].Cos, Row.Sin, Row.Denominator);
    }
    for (std::size_t i = 0; i < Count; ++i) {
        // W now changes in place from z to w, each rounded to double as in PlainVertex.
        W[i] = UnitOfScale(W[i], ZScale);
    }
    const TExtended ZX = ZAxis.X;
    const TExtended ZY = ZAxis.Y;
    for (std::size_t i = 0; i < Count; ++i) {
        const TExtended w = W[i];
        Out[i] = MakePoint(RoundToPixel((Columns[i].PartialX + Row.OffsetX) + ZX * w),
                           RoundToPixel((Columns[i].PartialY + Row.OffsetY) + ZY * w));
    }
}

namespace {

// Nearest integer, ties to even, for |v| < 2^51: adding 1.5 * 2^52 leaves no fraction bit, and the
// rounding mode is to nearest.
double NearestInteger(double v) {
    // With 1.5 * 2^52 the sum stays between 2^52 and 2^53, where doubles are 1 apart, for negative
    // v too. Reordering the two operations as real algebra would cancel them and return v
    // unrounded.
    constexpr double Shift = 0x1.8p52;
    return (v + Shift) - Shift;
}

// The smaller, written as the vector minimum instruction computes it.
double VectorMinimum(double a, double b) {
    return a < b ? a : b;
}

// A hair above v, for sums of magnitudes whose own rounding must not make a bound too small.
double WithRoundingRoom(double v) {
    return v * (1.0 + 0x1p-40);
}

} // namespace

TQuickBounds MakeQuickBounds(const TUnitScale& Scale, TPoint ZAxis,
                             const TPartMagnitudes& Largest) {
    const double Reciprocal = Scale.Reciprocal.ToDouble();
    // The reciprocal 0 that stands for division is not normal, so it is turned away here as well.
    if (!std::isfinite(Scale.Min) || !std::isnormal(Reciprocal) ||
        TExtended(Reciprocal) != Scale.Reciprocal) {
        return {};
    }
    const double Z = WithRoundingRoom(Largest.Cos * Largest.SinOverDenominator);
    const double W = WithRoundingRoom(Reciprocal * (Z + std::fabs(Scale.Min)));
    // With |w| at most W, the z axis's share of the error is at most 12.2e * W; twice W times 64e
    // allows 128e * W.
    const double Spread = WithRoundingRoom(W + W);
    const double ZX = ZAxis.X;
    const double ZY = ZAxis.Y;
    const double ReachX = WithRoundingRoom(Largest.PartialX + Largest.OffsetX + std::fabs(ZX) * W);
    const double ReachY = WithRoundingRoom(Largest.PartialY + Largest.OffsetY + std::fabs(ZY) * W);
    // Written as a negated comparison so that a NaN is refused too.
    if (!(ReachX < QuickLimit && ReachY < QuickLimit)) {
        return {};
    }
    // Below QuickLimit the bracketed sum stays under about 2^31, so the error stays near 2^-16 at
    // most and the thresholds remain close to 1/2.
    const double ErrorX = WithRoundingRoom(
        QuickErrorScale * (Largest.PartialX + Largest.OffsetX + std::fabs(ZX) * Spread));
    const double ErrorY = WithRoundingRoom(
        QuickErrorScale * (Largest.PartialY + Largest.OffsetY + std::fabs(ZY) * Spread));
    return {true, Scale.Min, Reciprocal, ZX, ZY, 0.5 - ErrorX, 0.5 - ErrorY};
}

// Built twice on x86-64 ELF targets, the wider vectors chosen at load time where the processor
// has them; elsewhere once, for the target's own vectors.
#if defined(__x86_64__) && defined(__ELF__)
#define SURFACE_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define SURFACE_VECTOR_CLONES
#endif

// The arrays never overlap: restrict lets the compiler run the loop on vectors without checking.
SURFACE_VECTOR_CLONES bool QuickRow(const TQuickBounds& Bounds, std::size_t Count,
                                    const double* __restrict Cos, const double* __restrict PartialX,
                                    const double* __restrict PartialY, double Sin,
                                    double Denominator, double OffsetX, double OffsetY,
                                    double* __restrict OutX, double* __restrict OutY,
                                    double* __restrict OutSlack) {
    const double ZMin = Bounds.ZMin;
    const double Reciprocal = Bounds.Reciprocal;
    const double ZX = Bounds.ZX;
    const double ZY = Bounds.ZY;
    const double RoundingHoldsWithinX = Bounds.RoundingHoldsWithinX;
    const double RoundingHoldsWithinY = Bounds.RoundingHoldsWithinY;
    for (std::size_t i = 0; i < Count; ++i) {
        const double z = Cos[i] * Sin / Denominator;
        const double w = (z - ZMin) * Reciprocal;
        const double PX = (PartialX[i] + OffsetX) + ZX * w;
        const double PY = (PartialY[i] + OffsetY) + ZY * w;
        const double NX = NearestInteger(PX);
        const double NY = NearestInteger(PY);
        OutX[i] = NX;
        OutY[i] = NY;
        // A position of 12.3 is 0.3 from 12 and leaves a slack of almost 0.2; 12.5 is 0.5 away, so
        // its slack is negative and the row is unsure.
        OutSlack[i] = VectorMinimum(RoundingHoldsWithinX - std::fabs(PX - NX),
                                    RoundingHoldsWithinY - std::fabs(PY - NY));
    }
    // Checked after the loop, so the outputs are filled even when the answer is false. A slack of
    // exactly 0 counts as unsure, and an empty row as sure.
    return std::all_of(OutSlack, OutSlack + Count, [](double S) { return S > 0.0; });
}

} // namespace plot
