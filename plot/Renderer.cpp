#include "Renderer.h"

#include "GridTrig.h"
#include "VertexMath.h"
#include "Wrap32.h"

#include <algorithm>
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

// The white field in its black frame, then the axes with the handle circles: each end circle
// after its axis, so that it covers the line's end.
void DrawFrameAxesAndHandles(const TPlotState& S, TCanvas& Canvas) {
    Canvas.SetBrushColor(clWhite);
    Canvas.Rectangle(0, 0, Canvas.Width(), Canvas.Height());
    const auto R = static_cast<std::uint16_t>(S.HandleRadius);
    DrawHandle(Canvas, S.Handles[0], R);
    for (int k = 1; k <= 3; ++k) {
        DrawSegment(Canvas, S.Handles[0], S.Handles[k]);
        DrawHandle(Canvas, S.Handles[k], R);
    }
}

} // namespace

void DrawPlot(TPlotState& S, TCanvas& Canvas) {
    assert(S.NX >= MinGridCount && S.NX <= MaxGridCount && S.NY >= MinGridCount &&
           S.NY <= MaxGridCount);
    S.Axes = AxisVectors(S.Handles);
    const double Dx = GridSpacing(S.XMin, S.XMax, S.NX);
    const double Dy = GridSpacing(S.YMin, S.YMax, S.NY);
    DrawFrameAxesAndHandles(S, Canvas);

    // Each vertex depends on its column and its row only through the factors cached here, so it
    // is computed once and drawn by both families with exactly the same bits.
    const TColumns Columns = MakeColumns(S, Dx);
    const TRows Rows = MakeRows(S, Dy);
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

void PlainDrawPlot(TPlotState& S, TCanvas& Canvas) {
    assert(S.NX >= MinGridCount && S.NX <= MaxGridCount && S.NY >= MinGridCount &&
           S.NY <= MaxGridCount);
    S.Axes = AxisVectors(S.Handles);
    const double Dx = GridSpacing(S.XMin, S.XMax, S.NX);
    const double Dy = GridSpacing(S.YMin, S.YMax, S.NY);
    DrawFrameAxesAndHandles(S, Canvas);
    for (std::int32_t i = 0; i <= S.NX; ++i) {
        for (std::int32_t j = 0; j <= S.NY; ++j) {
            const TPoint P = PlainVertex(S, i, j);
            if (GridCoordinate(j, Dy, S.YMin) == S.YMin) {
                PenMoveTo(Canvas, P);
            } else {
                PenLineTo(Canvas, P);
            }
        }
    }
    for (std::int32_t j = 0; j <= S.NY; ++j) {
        for (std::int32_t i = 0; i <= S.NX; ++i) {
            const TPoint P = PlainVertex(S, i, j);
            if (GridCoordinate(i, Dx, S.XMin) == S.XMin) {
                PenMoveTo(Canvas, P);
            } else {
                PenLineTo(Canvas, P);
            }
        }
    }
}

} // namespace plot
