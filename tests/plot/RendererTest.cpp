/*
 * Checks the canvas calls a paint makes by recording them as text lines and comparing these with
 * fixed lists, with the plain drawing routine, or with a preamble worked out here. Tests start
 * from a default state, change handles, counts or the z range where needed, then paint it. A trace
 * holds PreambleOps lines, then two families of grid lines, and the tests index into it by that
 * layout. A paint also writes the axes into the state it is given, so they are read after tracing.
 * The last two tests look at raster pixels.
 */
#include "Renderer.h"
#include "PlotState.h"
#include "RasterCanvas.h"
#include "TraceCanvas.h"
#include "VertexMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using plot::TPlotState;
using plot::TPoint;
using Lines = std::vector<std::string>;

using plot::FieldHeight;
using plot::FieldWidth;
// brush, rect, then four circles and three axis segments.
constexpr std::size_t PreambleOps = 2 + 4 + 3 * 2;

// The grid of 20 by 20 intervals puts 21 vertices on each grid line; the fixed indices in the
// tests below depend on it.
TPlotState DefaultState() {
    TPlotState S;
    plot::ApplyDefaults(S, 20, 20);
    return S;
}

// The canvas calls of one drawing, one line each.
Lines TraceOf(void (*Draw)(TPlotState&, plot::TCanvas&), TPlotState& S, std::int32_t W,
              std::int32_t H) {
    std::ostringstream Out;
    plot::TTraceCanvas Canvas(Out, W, H);
    // Draw gets the caller's own state, not a copy, so the axes it stores can be checked once the
    // trace is back.
    Draw(S, Canvas);
    Lines Result;
    std::istringstream In(Out.str());
    for (std::string L; std::getline(In, L);) {
        Result.push_back(L);
    }
    return Result;
}

Lines Trace(TPlotState& S, std::int32_t W = FieldWidth, std::int32_t H = FieldHeight) {
    return TraceOf(plot::DrawPlot, S, W, H);
}

Lines PlainTrace(TPlotState& S, std::int32_t W, std::int32_t H) {
    return TraceOf(plot::PlainDrawPlot, S, W, H);
}

std::string Op(const char* Name, TPoint P) {
    return std::string(Name) + ' ' + std::to_string(P.X) + ' ' + std::to_string(P.Y);
}

// The brush, the frame, and the circles and axes, as the picture begins: each circle's box
// wrapped at 32 bits, worked out here in 64 bits.
Lines ExpectedPreamble(const TPlotState& S, std::int32_t W, std::int32_t H) {
    Lines L{"brush 255 255 255", "rect 0 0 " + std::to_string(W) + ' ' + std::to_string(H)};
    const auto R = static_cast<std::uint16_t>(S.HandleRadius);
    auto Circle = [&](TPoint P) {
        // Reduces modulo 2^32: for X = -2147483648 and R = 5 the left edge is -2147483653, which
        // wraps to 2147483643.
        auto Wrap = [](std::int64_t v) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        };
        L.push_back("ellipse " + std::to_string(Wrap(std::int64_t{P.X} - R)) + ' ' +
                    std::to_string(Wrap(std::int64_t{P.Y} - R)) + ' ' +
                    std::to_string(Wrap(std::int64_t{P.X} + R)) + ' ' +
                    std::to_string(Wrap(std::int64_t{P.Y} + R)));
    };
    Circle(S.Handles[0]);
    // Each axis starts again from handle 0 and is followed by the circle at its far end, so the
    // order of calls is checked as well as their values.
    for (int k = 1; k <= 3; ++k) {
        L.push_back(Op("move", S.Handles[0]));
        L.push_back(Op("line", S.Handles[k]));
        Circle(S.Handles[k]);
    }
    return L;
}

// The trace itself is dropped; the stored axes matter. Each is its handle minus handle 0, as (20,
// 300) - (100, 200) = (-80, 100).
TEST(DrawPlot, FirstPaintDerivesTheAxesFromTheHandles) {
    TPlotState S = DefaultState();
    Trace(S);
    EXPECT_EQ(S.Axes[0], (TPoint{-80, 100}));
    EXPECT_EQ(S.Axes[1], (TPoint{200, 0}));
    EXPECT_EQ(S.Axes[2], (TPoint{0, -180}));
}

TEST(DrawPlot, DefaultStateDrawsFrameAxesAndCirclesFirst) {
    TPlotState S = DefaultState();
    const Lines L = Trace(S);
    const Lines Expected{"brush 255 255 255", "rect 0 0 358 313", "ellipse 95 195 105 205",
                         "move 100 200",      "line 20 300",      "ellipse 15 295 25 305",
                         "move 100 200",      "line 300 200",     "ellipse 295 195 305 205",
                         "move 100 200",      "line 100 20",      "ellipse 95 15 105 25"};
    // The slice below would run past the end of a shorter trace, so the length is asserted first.
    ASSERT_GE(L.size(), Expected.size());
    EXPECT_EQ(Lines(L.begin(), L.begin() + Expected.size()), Expected);
}

TEST(DrawPlot, DefaultStateDrawsThePublishedWireframe) {
    TPlotState S = DefaultState();
    const Lines L = Trace(S);
    // Each family visits all 21 * 21 vertices, one call per vertex: 12 + 2 * 441 = 894 lines.
    ASSERT_EQ(L.size(), PreambleOps + 2 * 21 * 21);

    // First line of constant x (x = -2): 21 vertices along y.
    const Lines FirstX{"move 100 107", "line 110 105", "line 120 104",
                       "line 130 102", "line 140 102", "line 150 103"};
    // The first vertex has no share of the first two axes, so X stays 100. Its height on the z
    // axis is about 0.5189, giving Y = 200 - 180 * 0.5189 = 106.6, rounded to 107.
    EXPECT_EQ(Lines(L.begin() + PreambleOps, L.begin() + PreambleOps + 6), FirstX);
    EXPECT_EQ(L[PreambleOps + 20], "line 300 109");

    // First line of constant y (y = -2): 21 vertices along x.
    const std::size_t SecondFamily = PreambleOps + 21 * 21;
    // One step along x adds a twentieth of the first axis, so X falls by 80 / 20 = 4 each time.
    const Lines FirstY{"move 100 107", "line 96 114", "line 92 121", "line 88 129"};
    EXPECT_EQ(Lines(L.begin() + SecondFamily, L.begin() + SecondFamily + 4), FirstY);
    EXPECT_EQ(L[SecondFamily + 20], "line 20 205");

    // The far corner adds both whole axes: X = 100 - 80 + 200 = 220.
    EXPECT_EQ(L.back(), "line 220 209");
}

// Unequal counts would expose swapped NX and NY: 3 x 50 gives 4 * 51 = 204 calls in each family,
// with 4 moves in the first and 51 in the second.
TEST(DrawPlot, OperationCountsOfBothFamilies) {
    for (const auto& [NX, NY] :
         std::vector<std::pair<int, int>>{{1, 1}, {20, 20}, {3, 50}, {50, 7}}) {
        TPlotState S = DefaultState();
        S.NX = static_cast<std::uint16_t>(NX);
        S.NY = static_cast<std::uint16_t>(NY);
        const Lines L = Trace(S);
        const Lines First(L.begin() + PreambleOps, L.begin() + PreambleOps + (NX + 1) * (NY + 1));
        const Lines Second(L.begin() + PreambleOps + (NX + 1) * (NY + 1), L.end());
        auto Moves = [](const Lines& F) {
            return std::count_if(F.begin(), F.end(),
                                 [](const std::string& s) { return s.rfind("move", 0) == 0; });
        };
        SCOPED_TRACE(testing::Message() << NX << "x" << NY);
        ASSERT_EQ(Second.size(), static_cast<std::size_t>((NX + 1) * (NY + 1)));
        EXPECT_EQ(Moves(First), NX + 1);
        EXPECT_EQ(Moves(Second), NY + 1);
        for (int p = 0; p <= NX; ++p) {
            EXPECT_EQ(First[p * (NY + 1)].substr(0, 4), "move");
        }
    }
}

TEST(DrawPlot, TiesRoundToEven) {
    TPlotState S = DefaultState();
    // Moving this handle from 20 to 21 makes the first axis odd in X, so half of it ends in .5:
    // 100 - 39.5 = 60.5. Rounding halves upwards would give 61 and 111.
    S.Handles[1] = {21, 300};
    const Lines L = Trace(S);
    EXPECT_EQ(S.Axes[0], (TPoint{-79, 100}));
    // Vertex i = 10: u = 0.5 exactly. j = 0 gives X = 60.5, j = 5 gives 110.5.
    EXPECT_EQ(L[PreambleOps + 10 * 21].substr(0, 8), "move 60 ");
    EXPECT_EQ(L[PreambleOps + 10 * 21 + 5].substr(0, 9), "line 110 ");
}

TEST(DrawPlot, OneIntervalEachWay) {
    TPlotState S = DefaultState();
    // Four vertices, each visited once by each family; both families end at the far corner.
    S.NX = S.NY = 1;
    const Lines L = Trace(S);
    const Lines Grid(L.begin() + PreambleOps, L.end());
    EXPECT_EQ(Grid, (Lines{"move 100 107", "line 300 109", "move 20 205", "line 220 209",
                           "move 100 107", "line 20 205", "move 300 109", "line 220 209"}));
}

TEST(DrawPlot, AgreesWithTheFormulasBitForBitForManyStates) {
    std::mt19937 Random(20261222);
    std::uniform_int_distribution<int> Count(1, 50);
    std::uniform_int_distribution<std::int32_t> Near(-400, 800);
    std::uniform_int_distribution<std::int32_t> Any(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    for (int Case = 0; Case < 300; ++Case) {
        TPlotState S = DefaultState();
        S.NX = static_cast<std::uint16_t>(Count(Random));
        // Square grids give their columns and rows the same coordinates.
        S.NY = Case % 5 == 0 ? S.NX : static_cast<std::uint16_t>(Count(Random));
        for (TPoint& H : S.Handles) {
            // Every fourth case draws from the whole 32-bit range, where differences and circle
            // boxes can wrap; the others stay near the field.
            H = Case % 4 == 3 ? TPoint{Any(Random), Any(Random)}
                              : TPoint{Near(Random), Near(Random)};
        }
        // A z range whose width is no power of two takes the extended path for every vertex.
        if (Case % 7 == 6) {
            S.ZMax = 1.5;
        }
        // The plain routine paints a copy, so the axes it stores cannot reach the state that the
        // tested paint starts from.
        TPlotState Plain = S;
        const Lines Expected = PlainTrace(Plain, 200 + Case, 100 + Case);
        ASSERT_GE(Expected.size(), PreambleOps);
        ASSERT_EQ(Lines(Expected.begin(), Expected.begin() + PreambleOps),
                  ExpectedPreamble(S, 200 + Case, 100 + Case))
            << "case " << Case;
        ASSERT_EQ(Plain.Axes, plot::AxisVectors(S.Handles));
        // A paint computes the cosines and sines of the coordinates no paint before it has met;
        // a second paint of the same grid, as while dragging, finds all of them remembered.
        for (const char* Paint : {"first", "again"}) {
            ASSERT_EQ(Trace(S, 200 + Case, 100 + Case), Expected)
                << Paint << " paint, case " << Case << " grid " << S.NX << "x" << S.NY;
        }
    }
}

// Equal handles make every axis zero, so each vertex falls on (50, 40) whatever its height.
// Cutting five characters removes either "move " or "line ".
TEST(DrawPlot, AllHandlesOnOnePointShowFrameAndOneCircle) {
    TPlotState S = DefaultState();
    S.Handles = {TPoint{50, 40}, TPoint{50, 40}, TPoint{50, 40}, TPoint{50, 40}};
    const Lines L = Trace(S);
    for (std::size_t k = PreambleOps; k < L.size(); ++k) {
        ASSERT_EQ(L[k].substr(5), "50 40") << k;
    }

    plot::TRasterCanvas Picture(100, 80);
    plot::DrawPlot(S, Picture);
    plot::TRasterCanvas Expected(100, 80);
    // No line is drawn here, so the pictures match only if lines of zero length leave no mark and
    // the repeated circles change nothing.
    Expected.SetBrushColor(plot::clWhite);
    Expected.Rectangle(0, 0, 100, 80);
    Expected.Ellipse(45, 35, 55, 45);
    EXPECT_TRUE(std::equal(Picture.Pixels(), Picture.Pixels() + 100 * 80, Expected.Pixels()));
}

TEST(DrawPlot, TwoRunsGiveTheSamePixelsAndLeaveTheBrushWhite) {
    TPlotState S = DefaultState();
    S.Handles[3] = {-30, 500};
    // Different fills, a foreign brush and a repeated paint must not show: equal pixels mean the
    // paint covers the whole field and sets its own brush. Handle 3 lies outside the field, so
    // clipping is exercised too.
    plot::TRasterCanvas First(FieldWidth, FieldHeight, 0xFF123456);
    plot::TRasterCanvas Second(FieldWidth, FieldHeight, 0xFF654321);
    Second.SetBrushColor({1, 2, 3});
    plot::DrawPlot(S, First);
    plot::DrawPlot(S, Second);
    plot::DrawPlot(S, Second);
    EXPECT_TRUE(
        std::equal(First.Pixels(), First.Pixels() + FieldWidth * FieldHeight, Second.Pixels()));
    EXPECT_EQ(Second.BrushColor(), plot::clWhite);
    EXPECT_EQ(First.PixelAt(0, 0), 0xFF000000u);
    EXPECT_EQ(First.PixelAt(1, 1), 0xFFFFFFFFu);
}

} // namespace
