#include "FastRow.h"

#include "GridTrig.h"
#include "VertexMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plot {

TUnitScale MakeUnitScale(double Min, double Max) {
    const TExtended Width = TExtended(Max) - Min;
    return {Min, Width, Width.IsPowerOfTwo() ? TExtended(1) / Width : TExtended(0)};
}

double UnitOfScale(double Value, const TUnitScale& Scale) {
    const TExtended Offset = TExtended(Value) - Scale.Min;
    return (Scale.Reciprocal != 0 ? Offset * Scale.Reciprocal : Offset / Scale.Width).ToDouble();
}

TColumnParts MakeColumnParts(const TPlotState& S, double x) {
    const TExtended u = UnitOfRange(x, S.XMin, S.XMax);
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
    if (!std::isfinite(Scale.Min) || !std::isnormal(Reciprocal) ||
        TExtended(Reciprocal) != Scale.Reciprocal) {
        return {};
    }
    const double Z = WithRoundingRoom(Largest.Cos * Largest.SinOverDenominator);
    const double W = WithRoundingRoom(Reciprocal * (Z + std::fabs(Scale.Min)));
    const double Spread = WithRoundingRoom(W + W);
    const double ZX = ZAxis.X;
    const double ZY = ZAxis.Y;
    const double ReachX = WithRoundingRoom(Largest.PartialX + Largest.OffsetX + std::fabs(ZX) * W);
    const double ReachY = WithRoundingRoom(Largest.PartialY + Largest.OffsetY + std::fabs(ZY) * W);
    if (!(ReachX < QuickLimit && ReachY < QuickLimit)) {
        return {};
    }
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
        OutSlack[i] = VectorMinimum(RoundingHoldsWithinX - std::fabs(PX - NX),
                                    RoundingHoldsWithinY - std::fabs(PY - NY));
    }
    return std::all_of(OutSlack, OutSlack + Count, [](double S) { return S > 0.0; });
}

namespace {

// The grid's columns (fixed i) and rows (fixed j): the world coordinate of each, compared with the
// minimum for the moves, and what each contributes to its vertices.
struct TColumns {
    std::vector<double> X;
    std::vector<TColumnParts> Parts;
};

struct TRows {
    std::vector<double> Y;
    std::vector<TRowParts> Parts;
};

// The cosines and sines of the coordinates this thread's paints have met.
TGridTrig& TrigOfThisThread() {
    thread_local TGridTrig Trig;
    return Trig;
}

TColumns MakeColumns(const TPlotState& S, double Dx) {
    TGridTrig& Trig = TrigOfThisThread();
    TColumns Columns;
    Columns.X.reserve(S.NX + 1u);
    Columns.Parts.reserve(S.NX + 1u);
    for (std::int32_t i = 0; i <= S.NX; ++i) {
        const double x = GridCoordinate(i, Dx, S.XMin);
        Columns.X.push_back(x);
        Columns.Parts.push_back(MakeColumnParts(S, x));
        Columns.Parts.back().Cos = Trig.Cos(S.NX, i, x);
    }
    return Columns;
}

TRows MakeRows(const TPlotState& S, double Dy) {
    TGridTrig& Trig = TrigOfThisThread();
    TRows Rows;
    Rows.Y.reserve(S.NY + 1u);
    Rows.Parts.reserve(S.NY + 1u);
    for (std::int32_t j = 0; j <= S.NY; ++j) {
        const double y = GridCoordinate(j, Dy, S.YMin);
        Rows.Y.push_back(y);
        Rows.Parts.push_back(MakeRowParts(S, y));
        Rows.Parts.back().Sin = Trig.Sin(S.NY, j, y);
    }
    return Rows;
}

// The parts rounded to double for the quick path, the columns' in one array per part so that a
// row of vertices is worked out on vectors, and their largest magnitudes.
struct TQuickRow {
    double Sin, Denominator, OffsetX, OffsetY;
};

struct TQuickGrid {
    std::vector<double> Cos, PartialX, PartialY;
    std::vector<TQuickRow> Rows;
    TPartMagnitudes Largest;
};

TQuickGrid RoundForQuickPath(const TColumns& Columns, const TRows& Rows) {
    TQuickGrid Quick;
    Quick.Cos.reserve(Columns.Parts.size());
    Quick.PartialX.reserve(Columns.Parts.size());
    Quick.PartialY.reserve(Columns.Parts.size());
    Quick.Rows.reserve(Rows.Parts.size());
    TPartMagnitudes& Largest = Quick.Largest;
    for (const TColumnParts& C : Columns.Parts) {
        Quick.Cos.push_back(C.Cos.ToDouble());
        Quick.PartialX.push_back(C.PartialX.ToDouble());
        Quick.PartialY.push_back(C.PartialY.ToDouble());
        Largest.Cos = std::max(Largest.Cos, std::fabs(Quick.Cos.back()));
        Largest.PartialX = std::max(Largest.PartialX, std::fabs(Quick.PartialX.back()));
        Largest.PartialY = std::max(Largest.PartialY, std::fabs(Quick.PartialY.back()));
    }
    for (const TRowParts& R : Rows.Parts) {
        const TQuickRow Q{R.Sin.ToDouble(), R.Denominator.ToDouble(), R.OffsetX.ToDouble(),
                          R.OffsetY.ToDouble()};
        Quick.Rows.push_back(Q);
        Largest.SinOverDenominator =
            std::max(Largest.SinOverDenominator, std::fabs(Q.Sin) / Q.Denominator);
        Largest.OffsetX = std::max(Largest.OffsetX, std::fabs(Q.OffsetX));
        Largest.OffsetY = std::max(Largest.OffsetY, std::fabs(Q.OffsetY));
    }
    return Quick;
}

// The screen position of every vertex, column by column: vertex (i, j) at i * rows + j. Row by
// row, the quick double-precision path gives the pixels when it is sure of all of them; a row it
// is not sure of (an exact tie, far handles) is worked out in extended precision. The same pixels
// either way.
std::vector<TPoint> ScreenPoints(const TPlotState& S, const TColumns& Columns, const TRows& Rows) {
    const TUnitScale ZScale = MakeUnitScale(S.ZMin, S.ZMax);
    const TPoint ZAxis = S.Axes[2];
    const TQuickGrid Quick = RoundForQuickPath(Columns, Rows);
    const TQuickBounds Bounds = MakeQuickBounds(ZScale, ZAxis, Quick.Largest);
    const std::size_t Width = Columns.X.size();
    const std::size_t Height = Rows.Y.size();
    std::vector<TPoint> Vertices(Width * Height);
    std::vector<TPoint> Row(Width);
    std::vector<double> X(Width), Y(Width), Slack(Width);
    for (std::size_t j = 0; j < Height; ++j) {
        const TQuickRow& Q = Quick.Rows[j];
        const bool QuickPixelsHold =
            Bounds.Usable &&
            QuickRow(Bounds, Width, Quick.Cos.data(), Quick.PartialX.data(), Quick.PartialY.data(),
                     Q.Sin, Q.Denominator, Q.OffsetX, Q.OffsetY, X.data(), Y.data(), Slack.data());
        if (QuickPixelsHold) {
            for (std::size_t i = 0; i < Width; ++i) {
                Row[i] =
                    MakePoint(static_cast<std::int32_t>(X[i]), static_cast<std::int32_t>(Y[i]));
            }
        } else {
            // X is free scratch room here.
            ExactRow(ZScale, ZAxis, Columns.Parts.data(), Width, Rows.Parts[j], X.data(),
                     Row.data());
        }
        for (std::size_t i = 0; i < Width; ++i) {
            Vertices[i * Height + j] = Row[i];
        }
    }
    return Vertices;
}

} // namespace

TGridVertices GridVertices(const TPlotState& S) {
    TColumns Columns = MakeColumns(S, GridSpacing(S.XMin, S.XMax, S.NX));
    TRows Rows = MakeRows(S, GridSpacing(S.YMin, S.YMax, S.NY));
    std::vector<TPoint> Points = ScreenPoints(S, Columns, Rows);
    return {std::move(Columns.X), std::move(Rows.Y), std::move(Points)};
}

} // namespace plot
