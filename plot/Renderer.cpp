#include "Renderer.h"

#include "VertexMath.h"
#include "Wrap32.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

namespace plot {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the picture is defined on the 80-bit extended format");

namespace {

long double YSquaredPlusOne(double y) {
    const long double ly = y;
    return ly * ly + 1.0L;
}

// Maps a value onto the unit interval of its range: difference and quotient in extended precision.
double UnitOf(double Value, double Min, double Max) {
    return static_cast<double>((static_cast<long double>(Value) - Min) /
                               (static_cast<long double>(Max) - Min));
}

// k * Delta + Min: the exact product is added in extended precision and the sum rounded once.
double GridCoordinate(std::int32_t k, double Delta, double Min) {
    return static_cast<double>(static_cast<long double>(k) * Delta + Min);
}

double GridSpacing(double Min, double Max, std::uint16_t Count) {
    return static_cast<double>((static_cast<long double>(Max) - Min) / Count);
}

// One column (fixed i) or one row (fixed j) of the grid: its world coordinate, compared with the
// minimum for the moves, and what it contributes to its vertices.
struct TColumn {
    double X;
    TColumnParts Parts;
};

// The columns' parts rounded to double for the quick path, one array per part so that a row of
// vertices is worked out on vectors.
struct TQuickColumns {
    std::vector<double> Cos, PartialX, PartialY;
};

struct TRow {
    double Y;
    TRowParts Parts;
    double QuickSin = 0.0, QuickDenominator = 0.0, QuickOffsetX = 0.0, QuickOffsetY = 0.0;
};

std::vector<TColumn> MakeColumns(const TPlotState& S, double Dx) {
    std::vector<TColumn> Columns(S.NX + 1u);
    for (std::int32_t i = 0; i <= S.NX; ++i) {
        const double x = GridCoordinate(i, Dx, S.XMin);
        const long double u = UnitOf(x, S.XMin, S.XMax);
        Columns[i] = {x,
                      {0.0L, S.Axes[0].X * u + S.Handles[0].X, S.Axes[0].Y * u + S.Handles[0].Y}};
    }
    return Columns;
}

std::vector<TRow> MakeRows(const TPlotState& S, double Dy) {
    std::vector<TRow> Rows(S.NY + 1u);
    for (std::int32_t j = 0; j <= S.NY; ++j) {
        const double y = GridCoordinate(j, Dy, S.YMin);
        const long double v = UnitOf(y, S.YMin, S.YMax);
        Rows[j] = {y, {0.0L, YSquaredPlusOne(y), S.Axes[1].X * v, S.Axes[1].Y * v}};
    }
    return Rows;
}

// The cosine of every column's x and the sine of every row's y. Where column k and row k share
// their coordinate to the bit, as on a square grid over equal ranges, one sincosl gives both:
// the library reduces the argument once and evaluates the same kernels as cosl and sinl, so the
// bits are theirs.
void ComputeCosinesAndSines(std::vector<TColumn>& Columns, std::vector<TRow>& Rows) {
    for (std::size_t k = 0; k < std::max(Columns.size(), Rows.size()); ++k) {
        TColumn* C = k < Columns.size() ? &Columns[k] : nullptr;
        TRow* R = k < Rows.size() ? &Rows[k] : nullptr;
        if (C && R && std::bit_cast<std::uint64_t>(C->X) == std::bit_cast<std::uint64_t>(R->Y)) {
            sincosl(C->X, &R->Parts.Sin, &C->Parts.Cos);
            continue;
        }
        if (C) {
            C->Parts.Cos = std::cos(static_cast<long double>(C->X));
        }
        if (R) {
            R->Parts.Sin = std::sin(static_cast<long double>(R->Y));
        }
    }
}

// The cosines and sines of the latest grid. They depend on nothing but the grid's coordinates,
// and a drag redraws the same grid on every movement, so those redraws take them from here.
struct TTrigMemo {
    std::vector<double> X, Y;
    std::vector<long double> Cos, Sin;
};

template <typename TLine, typename TMember>
bool SameCoordinates(const std::vector<double>& Kept, const std::vector<TLine>& Lines,
                     TMember Coordinate) {
    return Kept.size() == Lines.size() &&
           std::equal(Kept.begin(), Kept.end(), Lines.begin(), [&](double K, const TLine& L) {
               return std::bit_cast<std::uint64_t>(K) ==
                      std::bit_cast<std::uint64_t>(L.*Coordinate);
           });
}

void TakeCosinesAndSines(std::vector<TColumn>& Columns, std::vector<TRow>& Rows) {
    thread_local TTrigMemo Memo;
    if (SameCoordinates(Memo.X, Columns, &TColumn::X) && SameCoordinates(Memo.Y, Rows, &TRow::Y)) {
        for (std::size_t i = 0; i < Columns.size(); ++i) {
            Columns[i].Parts.Cos = Memo.Cos[i];
        }
        for (std::size_t j = 0; j < Rows.size(); ++j) {
            Rows[j].Parts.Sin = Memo.Sin[j];
        }
        return;
    }
    ComputeCosinesAndSines(Columns, Rows);
    Memo.X.clear();
    Memo.Cos.clear();
    for (const TColumn& C : Columns) {
        Memo.X.push_back(C.X);
        Memo.Cos.push_back(C.Parts.Cos);
    }
    Memo.Y.clear();
    Memo.Sin.clear();
    for (const TRow& R : Rows) {
        Memo.Y.push_back(R.Y);
        Memo.Sin.push_back(R.Parts.Sin);
    }
}

// The parts rounded to double, once the cosines and sines are in, and their largest magnitudes.
TQuickColumns RoundPartsForQuickPath(const std::vector<TColumn>& Columns, std::vector<TRow>& Rows,
                                     TPartMagnitudes& Most) {
    TQuickColumns Quick;
    for (const TColumn& C : Columns) {
        Quick.Cos.push_back(static_cast<double>(C.Parts.Cos));
        Quick.PartialX.push_back(static_cast<double>(C.Parts.PartialX));
        Quick.PartialY.push_back(static_cast<double>(C.Parts.PartialY));
        Most.Cos = std::max(Most.Cos, std::fabs(Quick.Cos.back()));
        Most.PartialX = std::max(Most.PartialX, std::fabs(Quick.PartialX.back()));
        Most.PartialY = std::max(Most.PartialY, std::fabs(Quick.PartialY.back()));
    }
    for (TRow& R : Rows) {
        R.QuickSin = static_cast<double>(R.Parts.Sin);
        R.QuickDenominator = static_cast<double>(R.Parts.Denominator);
        R.QuickOffsetX = static_cast<double>(R.Parts.OffsetX);
        R.QuickOffsetY = static_cast<double>(R.Parts.OffsetY);
        Most.SinOverDenominator =
            std::max(Most.SinOverDenominator, std::fabs(R.QuickSin) / R.QuickDenominator);
        Most.OffsetX = std::max(Most.OffsetX, std::fabs(R.QuickOffsetX));
        Most.OffsetY = std::max(Most.OffsetY, std::fabs(R.QuickOffsetY));
    }
    return Quick;
}

// The screen position of every vertex, column by column: vertex (i, j) at i * rows + j. Row by
// row, the quick double-precision path gives the pixels when it is sure of all of them; a row it
// is not sure of (an exact tie, far handles) is worked out in extended precision. The same pixels
// either way.
std::vector<TPoint> ScreenPoints(const TPlotState& S, const std::vector<TColumn>& Columns,
                                 std::vector<TRow>& Rows) {
    const TUnitScale ZScale = MakeUnitScale(S.ZMin, S.ZMax);
    const TPoint ZAxis = S.Axes[2];
    TPartMagnitudes Most;
    const TQuickColumns Quick = RoundPartsForQuickPath(Columns, Rows, Most);
    const TQuickBounds Bounds = MakeQuickBounds(ZScale, ZAxis, Most);
    std::vector<TColumnParts> Parts(Columns.size());
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        Parts[i] = Columns[i].Parts;
    }
    std::vector<TPoint> Vertices(Columns.size() * Rows.size());
    std::vector<TPoint> Row(Columns.size());
    std::vector<double> X(Columns.size()), Y(Columns.size()), Slack(Columns.size());
    for (std::size_t j = 0; j < Rows.size(); ++j) {
        const TRow& R = Rows[j];
        const bool Sure =
            Bounds.Usable &&
            QuickRow(Bounds, Columns.size(), Quick.Cos.data(), Quick.PartialX.data(),
                     Quick.PartialY.data(), R.QuickSin, R.QuickDenominator, R.QuickOffsetX,
                     R.QuickOffsetY, X.data(), Y.data(), Slack.data());
        if (Sure) {
            for (std::size_t i = 0; i < Columns.size(); ++i) {
                Row[i] =
                    MakePoint(static_cast<std::int32_t>(X[i]), static_cast<std::int32_t>(Y[i]));
            }
        } else {
            // X is free scratch room here.
            ExactRow(ZScale, ZAxis, Parts.data(), Parts.size(), R.Parts, X.data(), Row.data());
        }
        for (std::size_t i = 0; i < Columns.size(); ++i) {
            Vertices[i * Rows.size() + j] = Row[i];
        }
    }
    return Vertices;
}

// Where the lines of one family start: the indices, in order, of the rows (or columns) whose
// coordinate equals its minimum. The same for every line of the family, so found once.
template <typename TLine, typename TMember>
std::vector<std::size_t> LineStarts(const std::vector<TLine>& Lines, TMember Coordinate,
                                    double Min) {
    std::vector<std::size_t> Starts;
    for (std::size_t K = 0; K < Lines.size(); ++K) {
        if (Lines[K].*Coordinate == Min) {
            Starts.push_back(K);
        }
    }
    return Starts;
}

// Draws Count points in order: a move to each point whose index is in Starts, a line to every
// other. The runs that begin with a move go to the canvas whole.
void DrawRuns(TCanvas& Canvas, const TPoint* Points, std::size_t Count,
              const std::vector<std::size_t>& Starts) {
    const std::size_t First = Starts.empty() ? Count : Starts.front();
    for (std::size_t K = 0; K < First; ++K) {
        PenLineTo(Canvas, Points[K]);
    }
    for (std::size_t R = 0; R < Starts.size(); ++R) {
        const std::size_t End = R + 1 < Starts.size() ? Starts[R + 1] : Count;
        Canvas.Polyline(Points + Starts[R], End - Starts[R]);
    }
}

void DrawAxesAndHandles(const TPlotState& S, TCanvas& Canvas) {
    const auto R = static_cast<std::uint16_t>(S.HandleRadius);
    DrawHandle(Canvas, S.Handles[0], R);
    for (int k = 1; k <= 3; ++k) {
        DrawSegment(Canvas, S.Handles[0], S.Handles[k]);
        DrawHandle(Canvas, S.Handles[k], R);
    }
}

} // namespace

double SurfaceZ(double x, double y) {
    return SurfaceZFromParts(std::cos(static_cast<long double>(x)),
                             std::sin(static_cast<long double>(y)), YSquaredPlusOne(y));
}

void PenMoveTo(TCanvas& Canvas, TPoint P) {
    Canvas.MoveTo(P.X, P.Y);
}

void PenLineTo(TCanvas& Canvas, TPoint P) {
    Canvas.LineTo(P.X, P.Y);
}

void DrawSegment(TCanvas& Canvas, TPoint A, TPoint B) {
    PenMoveTo(Canvas, A);
    PenLineTo(Canvas, B);
}

void DrawHandle(TCanvas& Canvas, TPoint P, std::uint16_t R) {
    Canvas.Ellipse(WrapSub(P.X, R), WrapSub(P.Y, R), WrapAdd(P.X, R), WrapAdd(P.Y, R));
}

void PaintBox1Paint(TPlotState& S, TCanvas& Canvas) {
    assert(S.NX >= 1 && S.NX <= 50 && S.NY >= 1 && S.NY <= 50);
    for (int k = 0; k < 3; ++k) {
        S.Axes[k] = AxisVector(S.Handles[0], S.Handles[k + 1]);
    }
    const double Dx = GridSpacing(S.XMin, S.XMax, S.NX);
    const double Dy = GridSpacing(S.YMin, S.YMax, S.NY);

    Canvas.SetBrushColor(clWhite);
    Canvas.Rectangle(0, 0, Canvas.Width(), Canvas.Height());
    DrawAxesAndHandles(S, Canvas);

    // Each vertex depends on its column and its row only through the factors cached here, so it
    // is computed once and drawn by both families with exactly the same bits.
    std::vector<TColumn> Columns = MakeColumns(S, Dx);
    std::vector<TRow> Rows = MakeRows(S, Dy);
    TakeCosinesAndSines(Columns, Rows);
    const std::vector<TPoint> Vertices = ScreenPoints(S, Columns, Rows);

    // Lines of constant x, then lines of constant y; a line starts where y (or x) is at its
    // minimum. A line of constant y gathers its vertices, one from each column, into Run.
    const std::vector<std::size_t> RowStarts = LineStarts(Rows, &TRow::Y, S.YMin);
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        DrawRuns(Canvas, &Vertices[i * Rows.size()], Rows.size(), RowStarts);
    }
    const std::vector<std::size_t> ColumnStarts = LineStarts(Columns, &TColumn::X, S.XMin);
    std::vector<TPoint> Run(Columns.size());
    for (std::size_t j = 0; j < Rows.size(); ++j) {
        for (std::size_t i = 0; i < Columns.size(); ++i) {
            Run[i] = Vertices[i * Rows.size() + j];
        }
        DrawRuns(Canvas, Run.data(), Run.size(), ColumnStarts);
    }
}

} // namespace plot
