#include "Renderer.h"

#include "FastRow.h"
#include "VertexMath.h"
#include "Wrap32.h"

#include <cassert>
#include <vector>

namespace plot {

namespace {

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
    DrawFrameAxesAndHandles(S, Canvas);

    // Each vertex is computed once and drawn by both families with exactly the same bits.
    const TGridVertices Grid = GridVertices(S);
    const std::vector<TPoint>& Vertices = Grid.Points;
    const std::size_t Width = Grid.X.size();
    const std::size_t Height = Grid.Y.size();

    // Lines of constant x, then lines of constant y; a line starts where y (or x) is at its
    // minimum. A line of constant y gathers its vertices, one from each column, into Run.
    const std::vector<std::size_t> RowStarts = LineStarts(Grid.Y, S.YMin);
    for (std::size_t i = 0; i < Width; ++i) {
        DrawRuns(Canvas, &Vertices[i * Height], Height, RowStarts);
    }
    const std::vector<std::size_t> ColumnStarts = LineStarts(Grid.X, S.XMin);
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
