#include "Renderer.h"

#include "ExtendedTrig.h"
#include "VertexMath.h"
#include "Wrap32.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <vector>

namespace plot {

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

TColumns MakeColumns(const TPlotState& S, double Dx) {
    TColumns Columns;
    Columns.X.reserve(S.NX + 1u);
    Columns.Parts.reserve(S.NX + 1u);
    for (std::int32_t i = 0; i <= S.NX; ++i) {
        const double x = GridCoordinate(i, Dx, S.XMin);
        Columns.X.push_back(x);
        Columns.Parts.push_back(MakeColumnParts(S, x));
    }
    return Columns;
}

TRows MakeRows(const TPlotState& S, double Dy) {
    TRows Rows;
    Rows.Y.reserve(S.NY + 1u);
    Rows.Parts.reserve(S.NY + 1u);
    for (std::int32_t j = 0; j <= S.NY; ++j) {
        const double y = GridCoordinate(j, Dy, S.YMin);
        Rows.Y.push_back(y);
        Rows.Parts.push_back(MakeRowParts(S, y));
    }
    return Rows;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The cosine of every column's x and the sine of every row's y. Where column k and row k share
// their coordinate to the bit, as on a square grid over equal ranges, one evaluation gives both.
void ComputeCosinesAndSines(TColumns& Columns, TRows& Rows) {
    for (std::size_t k = 0; k < std::max(Columns.X.size(), Rows.Y.size()); ++k) {
        const bool Column = k < Columns.X.size();
        const bool Row = k < Rows.Y.size();
        if (Column && Row && SameBits(Columns.X[k], Rows.Y[k])) {
            const TCosSin Both = CosSin(Columns.X[k]);
            Columns.Parts[k].Cos = Both.Cos;
            Rows.Parts[k].Sin = Both.Sin;
            continue;
        }
        if (Column) {
            Columns.Parts[k].Cos = CosSin(Columns.X[k]).Cos;
        }
        if (Row) {
            Rows.Parts[k].Sin = CosSin(Rows.Y[k]).Sin;
        }
    }
}

// The cosines and sines of the latest grid. They depend on nothing but the grid's coordinates,
// and the redraws that follow one another most often keep the grid: a release at the end of a
// drag, a change of the field's size. Those take them from here; only a grid step computes them.
struct TTrigMemo {
    std::vector<double> X, Y;
    std::vector<TExtended> Cos, Sin;
};

bool SameBits(const std::vector<double>& A, const std::vector<double>& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                      [](double a, double b) { return SameBits(a, b); });
}

void TakeCosinesAndSines(TColumns& Columns, TRows& Rows) {
    thread_local TTrigMemo Memo;
    if (SameBits(Memo.X, Columns.X) && SameBits(Memo.Y, Rows.Y)) {
        for (std::size_t i = 0; i < Columns.Parts.size(); ++i) {
            Columns.Parts[i].Cos = Memo.Cos[i];
        }
        for (std::size_t j = 0; j < Rows.Parts.size(); ++j) {
            Rows.Parts[j].Sin = Memo.Sin[j];
        }
        return;
    }
    ComputeCosinesAndSines(Columns, Rows);
    Memo.X = Columns.X;
    Memo.Y = Rows.Y;
    Memo.Cos.clear();
    for (const TColumnParts& C : Columns.Parts) {
        Memo.Cos.push_back(C.Cos);
    }
    Memo.Sin.clear();
    for (const TRowParts& R : Rows.Parts) {
        Memo.Sin.push_back(R.Sin);
    }
}

// The parts rounded to double for the quick path, the columns' in one array per part so that a
// row of vertices is worked out on vectors, and their largest magnitudes.
struct TQuickRow {
    double Sin, Denominator, OffsetX, OffsetY;
};

struct TQuickGrid {
    std::vector<double> Cos, PartialX, PartialY;
    std::vector<TQuickRow> Rows;
    TPartMagnitudes Most;
};

TQuickGrid RoundForQuickPath(const TColumns& Columns, const TRows& Rows) {
    TQuickGrid Quick;
    Quick.Cos.reserve(Columns.Parts.size());
    Quick.PartialX.reserve(Columns.Parts.size());
    Quick.PartialY.reserve(Columns.Parts.size());
    Quick.Rows.reserve(Rows.Parts.size());
    TPartMagnitudes& Most = Quick.Most;
    for (const TColumnParts& C : Columns.Parts) {
        Quick.Cos.push_back(C.Cos.ToDouble());
        Quick.PartialX.push_back(C.PartialX.ToDouble());
        Quick.PartialY.push_back(C.PartialY.ToDouble());
        Most.Cos = std::max(Most.Cos, std::fabs(Quick.Cos.back()));
        Most.PartialX = std::max(Most.PartialX, std::fabs(Quick.PartialX.back()));
        Most.PartialY = std::max(Most.PartialY, std::fabs(Quick.PartialY.back()));
    }
    for (const TRowParts& R : Rows.Parts) {
        const TQuickRow Q{R.Sin.ToDouble(), R.Denominator.ToDouble(), R.OffsetX.ToDouble(),
                          R.OffsetY.ToDouble()};
        Quick.Rows.push_back(Q);
        Most.SinOverDenominator =
            std::max(Most.SinOverDenominator, std::fabs(Q.Sin) / Q.Denominator);
        Most.OffsetX = std::max(Most.OffsetX, std::fabs(Q.OffsetX));
        Most.OffsetY = std::max(Most.OffsetY, std::fabs(Q.OffsetY));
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
    const TQuickBounds Bounds = MakeQuickBounds(ZScale, ZAxis, Quick.Most);
    const std::size_t Width = Columns.X.size();
    const std::size_t Height = Rows.Y.size();
    std::vector<TPoint> Vertices(Width * Height);
    std::vector<TPoint> Row(Width);
    std::vector<double> X(Width), Y(Width), Slack(Width);
    for (std::size_t j = 0; j < Height; ++j) {
        const TQuickRow& Q = Quick.Rows[j];
        const bool Sure =
            Bounds.Usable &&
            QuickRow(Bounds, Width, Quick.Cos.data(), Quick.PartialX.data(), Quick.PartialY.data(),
                     Q.Sin, Q.Denominator, Q.OffsetX, Q.OffsetY, X.data(), Y.data(), Slack.data());
        if (Sure) {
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

// Where the lines of one family start: the indices, in order, of the rows (or columns) whose
// coordinate equals its minimum. The same for every line of the family, so found once.
std::vector<std::size_t> LineStarts(const std::vector<double>& Coordinates, double Min) {
    std::vector<std::size_t> Starts;
    for (std::size_t K = 0; K < Coordinates.size(); ++K) {
        if (Coordinates[K] == Min) {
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

void PaintBox1Paint(TPlotState& S, TCanvas& Canvas) {
    assert(S.NX >= MinGridCount && S.NX <= MaxGridCount && S.NY >= MinGridCount &&
           S.NY <= MaxGridCount);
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
    TColumns Columns = MakeColumns(S, Dx);
    TRows Rows = MakeRows(S, Dy);
    TakeCosinesAndSines(Columns, Rows);
    const std::vector<TPoint> Vertices = ScreenPoints(S, Columns, Rows);
    const std::size_t Width = Columns.X.size();
    const std::size_t Height = Rows.Y.size();

    // Lines of constant x, then lines of constant y; a line starts where y (or x) is at its
    // minimum. A line of constant y gathers its vertices, one from each column, into Run.
    const std::vector<std::size_t> RowStarts = LineStarts(Rows.Y, S.YMin);
    for (std::size_t i = 0; i < Width; ++i) {
        DrawRuns(Canvas, &Vertices[i * Height], Height, RowStarts);
    }
    const std::vector<std::size_t> ColumnStarts = LineStarts(Columns.X, S.XMin);
    std::vector<TPoint> Run(Width);
    for (std::size_t j = 0; j < Height; ++j) {
        for (std::size_t i = 0; i < Width; ++i) {
            Run[i] = Vertices[i * Height + j];
        }
        DrawRuns(Canvas, Run.data(), Width, ColumnStarts);
    }
}

} // namespace plot
