// Pixel tests of the raster canvas: each rule on a tiny canvas against ASCII art ('.' untouched
// background, '#' pen, 'o' brush, 'x' a second brush), then properties over random shapes and
// lines that compare the clipped drawing with a drawing that needs no clipping.
#include "RasterCanvas.h"
#include "ImageDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using plot::TCanvas;
using plot::TColor;
using plot::TRasterCanvas;
using plot::test::Crop;
using plot::test::PictureFromArt;
using plot::test::PictureOf;
using plot::test::SamePicture;
using plot::test::TPalette;
using plot::test::TPicture;

// The line reference multiplies a step number by a coordinate difference; each can come close to
// 2^32, so the product does not fit in 64 signed bits. The __extension__ keeps pedantic builds
// from warning about the type.
__extension__ using Int128 = __int128;

using TArt = std::vector<std::string>;

// Used as coordinates, these two make widths and lengths of 2^32 - 1, which 32-bit arithmetic
// cannot hold.
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
// Large enough for an outline that looks straight across the small canvas, yet 2 * Billion plus a
// few pixels still fits in 32 bits. Three times this value would not.
constexpr std::int32_t Billion = 1'000'000'000;

constexpr std::uint32_t Background = 0xFFC0C0C0;
// The tests set only the brush, so this must equal the colour the canvas uses for lines and
// outlines when it is not told another.
constexpr std::uint32_t Pen = 0xFF000000;
constexpr TColor Brush{32, 128, 224};
constexpr TColor OtherBrush{224, 64, 32};

// One palette both turns art into expected pictures and goes into each comparison. The local
// static is built on the first call, so it does not depend on the order in which globals are
// initialised.
const TPalette& Palette() {
    static const TPalette P{{'.', Background},
                            {'#', Pen},
                            {'o', TRasterCanvas::Pack(Brush)},
                            {'x', TRasterCanvas::Pack(OtherBrush)}};
    return P;
}

// The brush must differ from the background, because InShape recognises a drawn pixel only by its
// not being background.
TRasterCanvas BlankCanvas(std::int32_t W, std::int32_t H) {
    TRasterCanvas Canvas(W, H, Background);
    Canvas.SetBrushColor(Brush);
    return Canvas;
}

std::string CurrentTestName() {
    // GoogleTest returns null here when no test is running, so call this only from within a test
    // body.
    const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(Info->test_suite_name()) + "." + Info->name();
}

// The art moved by (Dx, Dy) inside the same frame; what moves in from outside is background.
TArt Shifted(const TArt& Art, int Dx, int Dy) {
    // The frame takes its width from the first row, so the art needs at least one row.
    TArt Out(Art.size(), std::string(Art.front().size(), '.'));
    for (int Y = 0; Y < static_cast<int>(Art.size()); ++Y) {
        for (int X = 0; X < static_cast<int>(Art[Y].size()); ++X) {
            // Each target pixel looks up its source instead of pushing pixels forward, so each one
            // is written at most once. With Dx = -6, column 0 of the result shows column 6 of the
            // art.
            const int FromX = X - Dx;
            const int FromY = Y - Dy;
            if (FromY >= 0 && FromY < static_cast<int>(Art.size()) && FromX >= 0 &&
                FromX < static_cast<int>(Art[FromY].size())) {
                Out[Y][X] = Art[FromY][FromX];
            }
        }
    }
    return Out;
}

// The art is taken by value, so a shared constant such as Circle12 stays unchanged. Y must be an
// existing row.
TArt WithRow(TArt Art, int Y, const std::string& Row) {
    Art[Y] = Row;
    return Art;
}

// ---------------------------------------------------------------------------------------------
// Rules against ASCII art. The canvas takes the size of the expected art.

struct TArtCase {
    // This becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* Name;
    // Takes the interface and not the raster class, so a case can only use what TCanvas offers.
    std::function<void(TCanvas&)> Draw;
    TArt Expected;
};

void PrintTo(const TArtCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::string ArtCaseName(const testing::TestParamInfo<TArtCase>& Info) {
    return Info.param.Name;
}

class RasterArt : public testing::TestWithParam<TArtCase> {};

TEST_P(RasterArt, DrawsTheExpectedPixels) {
    const TArtCase& Case = GetParam();
    const TPicture Expected = PictureFromArt(Case.Expected, Palette());
    // The art fixes the canvas size, so whatever a case draws beyond the art's frame is a test of
    // clipping.
    TRasterCanvas Canvas = BlankCanvas(Expected.Width, Expected.Height);
    Case.Draw(Canvas);
    EXPECT_TRUE(SamePicture(PictureOf(Canvas), Expected, CurrentTestName(), Palette()));
}

std::function<void(TCanvas&)> Rect(std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                   std::int32_t Y2) {
    // The corners are captured by value because the call is made long after this function has
    // returned.
    return [=](TCanvas& C) { C.Rectangle(X1, Y1, X2, Y2); };
}

std::function<void(TCanvas&)> Oval(std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                   std::int32_t Y2) {
    return [=](TCanvas& C) { C.Ellipse(X1, Y1, X2, Y2); };
}

std::function<void(TCanvas&)> Line(std::int32_t X0, std::int32_t Y0, std::int32_t X1,
                                   std::int32_t Y1) {
    return [=](TCanvas& C) {
        // MoveTo fixes the start whatever was drawn before; LineTo then lights the pixels from
        // there up to, but not including, the end.
        C.MoveTo(X0, Y0);
        C.LineTo(X1, Y1);
    };
}

// Lines from the centre of an 11x11 canvas to each of the given ends.
std::function<void(TCanvas&)> Star(std::vector<std::pair<std::int32_t, std::int32_t>> Ends) {
    return [=](TCanvas& C) {
        for (const auto& [X, Y] : Ends) {
            // LineTo leaves the pen at its end, so the pen has to go back to the centre before
            // each ray.
            C.MoveTo(5, 5);
            C.LineTo(X, Y);
        }
    };
}

// This is what Rectangle(1, 1, 6, 5) must draw. The right and bottom coordinates are left out, so
// it covers columns 1 to 5 and rows 1 to 4.
const TArt Ring7x6 = {
    ".......", //
    ".#####.", //
    ".#ooo#.", //
    ".#ooo#.", //
    ".#####.", //
    ".......", //
};

// The names give width by height, while the constructor takes the number of rows first: six rows
// of seven characters.
const TArt Blank7x6(6, ".......");
const TArt Blank6x5(5, "......");
const TArt Blank6x4(4, "......");

// Any two opposite corners describe the same box, and the outline lies inside it. A box one or two
// pixels wide therefore has no room for the brush, and a box of zero width or height covers no
// pixel at all.
INSTANTIATE_TEST_SUITE_P(Rectangle, RasterArt,
                         testing::ValuesIn(std::vector<TArtCase>{
                             {"RingInPenRestInBrush", Rect(1, 1, 6, 5), Ring7x6},
                             {"CornersBottomRightThenTopLeft", Rect(6, 5, 1, 1), Ring7x6},
                             {"CornersTopRightThenBottomLeft", Rect(6, 1, 1, 5), Ring7x6},
                             {"CornersBottomLeftThenTopRight", Rect(1, 5, 6, 1), Ring7x6},
                             {"WidthOneIsAllPen",
                              Rect(2, 1, 3, 5),
                              {".......", "..#....", "..#....", "..#....", "..#....", "......."}},
                             {"WidthTwoIsAllPen",
                              Rect(2, 1, 4, 5),
                              {".......", "..##...", "..##...", "..##...", "..##...", "......."}},
                             {"HeightOneIsAllPen",
                              Rect(1, 2, 6, 3),
                              {".......", ".......", ".#####.", ".......", ".......", "......."}},
                             {"HeightTwoIsAllPen",
                              Rect(1, 2, 6, 4),
                              {".......", ".......", ".#####.", ".#####.", ".......", "......."}},
                             {"OneByOneIsOnePenPixel",
                              Rect(3, 2, 4, 3),
                              {".......", ".......", "...#...", ".......", ".......", "......."}},
                             {"ThreeByThreeHasOneBrushPixel",
                              Rect(2, 1, 5, 4),
                              {".......", "..###..", "..#o#..", "..###..", ".......", "......."}},
                             {"ZeroWidthDrawsNothing", Rect(3, 1, 3, 5), Blank7x6},
                             {"ZeroWidthReversedDrawsNothing", Rect(3, 5, 3, 1), Blank7x6},
                             {"ZeroHeightDrawsNothing", Rect(1, 3, 6, 3), Blank7x6},
                             {"ZeroSizeDrawsNothing", Rect(3, 3, 3, 3), Blank7x6},
                             {"BrushColourAppliesToLaterShapesOnly",
                              [](TCanvas& C) {
                                  C.Rectangle(0, 0, 5, 4);
                                  C.SetBrushColor(OtherBrush);
                                  // This covers columns 2 to 6 and rows 2 to 5 and paints over the
                                  // first rectangle's outline and inside alike. What remains of
                                  // the first must still show the old brush, as in row 2, which
                                  // reads "#o#####".
                                  C.Rectangle(2, 2, 7, 6);
                              },
                              {"#####..", "#ooo#..", "#o#####", "###xxx#", "..#xxx#", "..#####"}},
                         }),
                         ArtCaseName);

// The outline belongs to the whole box and not to its visible part. In LeftEdge the box covers
// columns -2 to 2, so its left side is out of view and row 2 reads "oo#"; clipping the box first
// and outlining the rest would put a false pen pixel in column 0.
INSTANTIATE_TEST_SUITE_P(
    RectangleClipping, RasterArt,
    testing::ValuesIn(std::vector<TArtCase>{
        {"LeftEdge", Rect(-2, 1, 3, 4), {"......", "###...", "oo#...", "###...", "......"}},
        {"RightEdge", Rect(3, 1, 9, 4), {"......", "...###", "...#oo", "...###", "......"}},
        {"TopEdge", Rect(1, -3, 5, 2), {".#oo#.", ".####.", "......", "......", "......"}},
        {"BottomEdge", Rect(1, 3, 5, 9), {"......", "......", "......", ".####.", ".#oo#."}},
        {"TopLeftCorner", Rect(-4, -4, 3, 2), {"oo#...", "###...", "......", "......", "......"}},
        {"BottomRightCorner",
         Rect(4, 3, 10, 10),
         {"......", "......", "......", "....##", "....#o"}},
        {"RingOnTheCanvasBorder",
         Rect(0, 0, 6, 5),
         {"######", "#oooo#", "#oooo#", "#oooo#", "######"}},
        {"RingJustOutsideTheCanvas", Rect(-1, -1, 7, 6), TArt(5, "oooooo")},
        {"AllColumnsOnlyTheLeftSideInView",
         Rect(0, 1, 9, 5),
         {"......", "######", "#ooooo", "#ooooo", "######"}},
        {"AllColumnsOnlyTheRightSideInView",
         Rect(-3, 0, 6, 4),
         {"######", "ooooo#", "ooooo#", "######", "......"}},
        {"WholeIntegerRange", Rect(Min32, Min32, Max32, Max32), TArt(5, "oooooo")},
        {"HugeRowBand",
         Rect(Min32, 1, Max32, 4),
         {"......", "######", "oooooo", "######", "......"}},
        {"HugeColumnBandOfWidthTwo", Rect(1, Max32, 3, Min32), TArt(5, ".##...")},
        {"EndsLeftOfColumnZero", Rect(-5, 0, 0, 5), Blank6x5},
        {"StartsRightOfTheLastColumn", Rect(6, 0, 9, 5), Blank6x5},
        {"EndsAboveRowZero", Rect(0, Min32, 6, 0), Blank6x5},
        {"StartsBelowTheLastRow", Rect(0, 5, 6, Max32), Blank6x5},
        {"FarAwayNearTheUpperLimits", Rect(Max32 - 3, Max32 - 3, Max32, Max32), Blank6x5},
    }),
    ArtCaseName);

// The ellipse in the box (1, 1)-(11, 11): the handle circle, (95, 195)-(105, 205), moved.
const TArt Circle12 = {
    "............", //
    "....####....", //
    "..##oooo##..", //
    "..#oooooo#..", //
    ".#oooooooo#.", //
    ".#oooooooo#.", //
    ".#oooooooo#.", //
    ".#oooooooo#.", //
    "..#oooooo#..", //
    "..##oooo##..", //
    "....####....", //
    "............", //
};

// Boxes follow the rectangle's rule, with the right and bottom coordinates left out: Oval(1, 1,
// 11, 11) covers columns and rows 1 to 10. In very small boxes the curve vanishes, so a 3 by 3
// ellipse is a full square with one brush pixel.
INSTANTIATE_TEST_SUITE_P(
    Ellipse, RasterArt,
    testing::ValuesIn(std::vector<TArtCase>{
        {"CircleOfTheHandleBox", Oval(1, 1, 11, 11), Circle12},
        {"CornersBottomRightThenTopLeft", Oval(11, 11, 1, 1), Circle12},
        {"CornersTopRightThenBottomLeft", Oval(11, 1, 1, 11), Circle12},
        {"CornersBottomLeftThenTopRight", Oval(1, 11, 11, 1), Circle12},
        {"PenPositionNeitherUsedNorMoved",
         [](TCanvas& C) {
             C.MoveTo(0, 11);
             C.Ellipse(1, 1, 11, 11);
             // The line must start from the MoveTo before the ellipse and light columns 0 to 5 of
             // row 11. If Ellipse moved the pen, the row would come out differently.
             C.LineTo(6, 11);
         },
         WithRow(Circle12, 11, "######......")},
        {"WideBox",
         Oval(1, 1, 9, 5),
         {"..........", "..######..", ".#oooooo#.", ".#oooooo#.", "..######..", ".........."}},
        {"OneByOne", Oval(2, 2, 3, 3), {".....", ".....", "..#..", ".....", "....."}},
        {"TwoByTwo", Oval(1, 1, 3, 3), {"....", ".##.", ".##.", "...."}},
        {"ThreeByOne", Oval(1, 2, 4, 3), {".....", ".....", ".###.", ".....", "....."}},
        {"OneByThree", Oval(2, 1, 3, 4), {".....", "..#..", "..#..", "..#..", "....."}},
        {"ThreeByThree", Oval(1, 1, 4, 4), {".....", ".###.", ".#o#.", ".###.", "....."}},
        {"ZeroWidthDrawsNothing", Oval(3, 1, 3, 5), Blank7x6},
        {"ZeroHeightDrawsNothing", Oval(1, 3, 6, 3), Blank7x6},
    }),
    ArtCaseName);

// Huge boxes: near the middle of a box far larger than the canvas the ellipse covers whole rows,
// and near the edge point of a huge circle its outline is a straight run of pixels.
INSTANTIATE_TEST_SUITE_P(
    EllipseClipping, RasterArt,
    testing::ValuesIn(std::vector<TArtCase>{
        {"LeftEdge", Oval(-5, 1, 5, 11), Shifted(Circle12, -6, 0)},
        {"RightEdge", Oval(7, 1, 17, 11), Shifted(Circle12, 6, 0)},
        {"TopEdge", Oval(1, -4, 11, 6), Shifted(Circle12, 0, -5)},
        {"BottomEdge", Oval(1, 8, 11, 18), Shifted(Circle12, 0, 7)},
        {"TopLeftCorner", Oval(-6, -7, 4, 3), Shifted(Circle12, -7, -8)},
        {"BottomRightCorner", Oval(9, 8, 19, 18), Shifted(Circle12, 8, 7)},
        {"WholeIntegerRange", Oval(Min32, Min32, Max32, Max32), TArt(5, "oooooo")},
        {"HugeFlatBoxEndingInView",
         Oval(Min32, -5, Max32, 4),
         {"oooooo", "oooooo", "oooooo", "######", "......"}},
        {"HugeTallBoxEndingInView", Oval(-5, Max32, 3, Min32), TArt(5, "oo#...")},
        {"HugeCircleLeftPoint", Oval(2, 2 - Billion, 2 + 2 * Billion, 2 + Billion),
         TArt(5, "..#ooo")},
        {"HugeCircleRightPoint", Oval(4 - 2 * Billion, 2 - Billion, 4, 2 + Billion),
         TArt(5, "ooo#..")},
        {"HugeCircleTopPoint",
         Oval(3 - Billion, 2, 3 + Billion, 2 + 2 * Billion),
         {"......", "......", "######", "oooooo", "oooooo"}},
        {"HugeCircleBottomPoint",
         Oval(3 - Billion, 3 - 2 * Billion, 3 + Billion, 3),
         {"oooooo", "oooooo", "######", "......", "......"}},
        // A circle of odd width w = 2 * 10001^2 - 1: at its row 2, 2 * 10001 from the centre
        // doubled, the squared half-span is (w - 1)^2 - 3, whose double rounds up to the square
        // (w - 1)^2 itself; the integer root there is w - 2, so the row starts one pixel in.
        {"HugeCircleRowJustBelowASquare",
         Oval(2, -100029999, 2 + 200040001, -100029999 + 200040001),
         {"..#ooo", "..#ooo", "...#oo", "...#oo", "...#oo"}},
        {"CornerOfAHugeBoxHoldsNoneOfIt", Oval(Min32, Min32, 6, 5), Blank6x5},
        {"FarAwayNearTheUpperLimits", Oval(Max32 - 10, Max32 - 10, Max32, Max32), Blank6x5},
        {"FarAwayNearTheLowerLimits", Oval(Min32, Min32, Min32 + 10, Min32 + 10), Blank6x5},
    }),
    ArtCaseName);

// Each line lights as many pixels as its longer side has steps. The ray from (5,5) to (10,7) has
// minor offsets 0, 0.4, 0.8, 1.2 and 1.6, which round to 0, 0, 1, 1 and 2, so it lights (5,5),
// (6,5), (7,6), (8,6) and (9,7).
INSTANTIATE_TEST_SUITE_P(
    Line, RasterArt,
    testing::ValuesIn(std::vector<TArtCase>{
        {"EndPixelLeftOut", Line(1, 1, 2, 1), {"......", ".#....", "......", "......"}},
        {"LineToTheCurrentPositionDrawsNothing", Line(2, 2, 2, 2), Blank6x4},
        {"MoveToDrawsNothing", [](TCanvas& C) { C.MoveTo(2, 2); }, Blank6x4},
        {"AxesAndDiagonals",
         Star({{10, 5}, {0, 5}, {5, 10}, {5, 0}, {10, 10}, {0, 0}, {10, 0}, {0, 10}}),
         {
             "...........", //
             ".#...#...#.", //
             "..#..#..#..", //
             "...#.#.#...", //
             "....###....", //
             ".#########.", //
             "....###....", //
             "...#.#.#...", //
             "..#..#..#..", //
             ".#...#...#.", //
             "...........", //
         }},
        {"ShallowAndSteepInAllEightOctants",
         Star({{10, 7}, {7, 10}, {3, 10}, {0, 7}, {0, 3}, {3, 0}, {7, 0}, {10, 3}}),
         {
             "...........", //
             "...#...#...", //
             "....#.#....", //
             ".#..#.#..#.", //
             "..##.#.##..", //
             "....###....", //
             "..##.#.##..", //
             ".#..#.#..#.", //
             "....#.#....", //
             "...#...#...", //
             "...........", //
         }},
        {"ClosedPolylineDrawsEveryCorner",
         [](TCanvas& C) {
             // Each segment leaves out its end, but the next one starts there and lights it. The
             // last segment ends at (1,1), which the first has already lit, so the outline has no
             // gap.
             C.MoveTo(1, 1);
             C.LineTo(4, 1);
             C.LineTo(4, 3);
             C.LineTo(1, 3);
             C.LineTo(1, 1);
         },
         {"......", ".####.", ".#..#.", ".####.", "......"}},
        {"OpenPolylineLeavesOutOnlyItsLastPoint",
         [](TCanvas& C) {
             C.MoveTo(1, 1);
             C.LineTo(4, 1);
             // No segment starts at (4,3), so that pixel stays background; a caller that wants it
             // lit has to draw on from there.
             C.LineTo(4, 3);
         },
         {"......", ".####.", "....#.", "......", "......"}},
    }),
    ArtCaseName);

// The end pixel stays out even where it would be the only one in view, as in
// EndsOnColumnZeroFromTheLeft. DiagonalPassingTheTopLeftCorner has a bounding box that overlaps
// the canvas, but its pixels all satisfy x + y = -1, so a check of the bounding box alone does not
// decide what is visible.
INSTANTIATE_TEST_SUITE_P(
    LineClipping, RasterArt,
    testing::ValuesIn(std::vector<TArtCase>{
        {"EntersAtTheLeftEdge", Line(-3, 1, 3, 1), {"......", "###...", "......", "......"}},
        {"LeavesAtTheRightEdge", Line(3, 2, 10, 2), {"......", "......", "...###", "......"}},
        {"CrossesTheWholeRow", Line(-10, 1, 10, 1), {"......", "######", "......", "......"}},
        {"EntersAtTheTopEdge", Line(2, -5, 2, 2), {"..#...", "..#...", "......", "......"}},
        {"LeavesAtTheBottomEdge", Line(3, 1, 3, 9), {"......", "...#..", "...#..", "...#.."}},
        {"DiagonalThroughTheTopLeftCorner",
         Line(-2, -2, 8, 8),
         {"#.....", ".#....", "..#...", "...#.."}},
        {"DiagonalAcrossTwoEdges", Line(-1, 4, 4, -1), {"...#..", "..#...", ".#....", "#....."}},
        {"FromTheCanvasToFarBeyondTheBottomRight",
         Line(4, 2, Max32, Max32),
         {"......", "......", "....#.", ".....#"}},
        {"EndsOnColumnZeroFromTheLeft", Line(-3, 1, 0, 1), Blank6x4},
        {"EndsOnTheLastColumnFromTheRight", Line(6, 1, 5, 1), Blank6x4},
        {"EndsOnRowZeroFromAbove", Line(2, -4, 2, 0), Blank6x4},
        {"AboveTheCanvas", Line(-5, -1, 10, -1), Blank6x4},
        {"LeftOfTheCanvas", Line(-1, -5, -1, 10), Blank6x4},
        {"RightOfTheCanvas", Line(6, 0, 6, 3), Blank6x4},
        {"BelowTheCanvas", Line(0, 4, 5, 4), Blank6x4},
        {"DiagonalPassingTheTopLeftCorner", Line(-3, 2, 2, -3), Blank6x4},
        {"WholeIntegerRangeAlongARow",
         Line(Min32, 1, Max32, 1),
         {"......", "######", "......", "......"}},
        {"WholeIntegerRangeAlongAColumn", Line(2, Max32, 2, Min32), TArt(4, "..#...")},
        {"WholeIntegerRangeAlongTheTopRow",
         Line(Max32, 0, Min32, 0),
         {"######", "......", "......", "......"}},
        {"AntiDiagonalOfTheIntegerRangeMissesTheCanvas", Line(Max32, Min32, Min32, Max32),
         Blank6x4},
    }),
    ArtCaseName);

// Exact ties, where the ideal line passes halfway between two pixels: the pixel with the smaller
// minor coordinate is lit, the upper one on a flat line, the left one on a steep line. Each line
// moves 4 along its major axis and 2 along its minor one, so steps 1 and 3 are ties; one line per
// octant, named by its major direction first, and two that enter the canvas from outside.
INSTANTIATE_TEST_SUITE_P(
    LineTies, RasterArt,
    testing::ValuesIn(std::vector<TArtCase>{
        {"FlatRightDown",
         Line(1, 1, 5, 3),
         {".......", ".##....", "...##..", ".......", "......."}},
        {"FlatLeftUp", Line(5, 3, 1, 1), {".......", "..#....", "...##..", ".....#.", "......."}},
        {"FlatRightUp", Line(1, 3, 5, 1), {".......", "....#..", "..##...", ".#.....", "......."}},
        {"FlatLeftDown", Line(5, 1, 1, 3), {".......", "....##.", "..##...", ".......", "......."}},
        {"SteepDownRight",
         Line(1, 1, 3, 5),
         {".....", ".#...", ".#...", "..#..", "..#..", ".....", "....."}},
        {"SteepUpLeft",
         Line(3, 5, 1, 1),
         {".....", ".....", ".#...", "..#..", "..#..", "...#.", "....."}},
        {"SteepDownLeft",
         Line(3, 1, 1, 5),
         {".....", "...#.", "..#..", "..#..", ".#...", ".....", "....."}},
        {"SteepUpRight",
         Line(1, 5, 3, 1),
         {".....", ".....", "..#..", "..#..", ".#...", ".#...", "....."}},
        {"FlatRightDownEnteringAtTheLeft",
         Line(-3, -1, 5, 3),
         {"#......", ".##....", "...##..", ".......", "......."}},
        {"SteepDownRightEnteringAtTheTop",
         Line(-1, -3, 3, 5),
         {"#....", ".#...", ".#...", "..#..", "..#..", ".....", "....."}},
    }),
    ArtCaseName);

// ---------------------------------------------------------------------------------------------
// The handle circle at its true place.

TEST(RasterEllipse, HandleBoxCoversColumns95To104AndRows195To204) {
    // The canvas reaches beyond the box on every side, so pixels spilling over the right or bottom
    // edge would widen the measured extent instead of being clipped.
    TRasterCanvas Canvas = BlankCanvas(110, 210);
    Canvas.Ellipse(95, 195, 105, 205);
    const TPicture Picture = PictureOf(Canvas);
    // The extents start inside out, so the first drawn pixel sets all four of them. If nothing
    // were drawn they would keep these values and the checks below would fail.
    std::int32_t Left = Max32, Right = Min32, Top = Max32, Bottom = Min32;
    for (std::int32_t Y = 0; Y < Picture.Height; ++Y) {
        for (std::int32_t X = 0; X < Picture.Width; ++X) {
            if (Picture.At(X, Y) != Background) {
                Left = std::min(Left, X);
                Right = std::max(Right, X);
                Top = std::min(Top, Y);
                Bottom = std::max(Bottom, Y);
            }
        }
    }
    EXPECT_EQ(Left, 95);
    EXPECT_EQ(Right, 104);
    EXPECT_EQ(Top, 195);
    EXPECT_EQ(Bottom, 204);
    // Cropping from (94,194) brings the box's first pixel, (95,195), to (1,1), where Circle12 has
    // it. The circle must look the same at either place.
    EXPECT_TRUE(SamePicture(Crop(Picture, 94, 194, 12, 12), PictureFromArt(Circle12, Palette()),
                            CurrentTestName(), Palette()));
}

// ---------------------------------------------------------------------------------------------
// Shapes over random boxes: clipping, symmetry and the outline.

using TShapeCall = void (TCanvas::*)(std::int32_t, std::int32_t, std::int32_t, std::int32_t);

struct TShapeKind {
    const char* Name;
    // A pointer to a member of the interface lets the same tests run for both shapes, which take
    // the same four coordinates.
    TShapeCall Draw;
};

void PrintTo(const TShapeKind& Kind, std::ostream* Out) {
    *Out << Kind.Name;
}

// Two opposite corners in any order. Once sorted, the left and top coordinates belong to the shape
// and the right and bottom ones do not.
struct TBox {
    std::int32_t X1, Y1, X2, Y2;
};

std::string Describe(const char* What, const TBox& B) {
    return std::string(What) + "(" + std::to_string(B.X1) + "," + std::to_string(B.Y1) + "," +
           std::to_string(B.X2) + "," + std::to_string(B.Y2) + ")";
}

class RasterShape : public testing::TestWithParam<TShapeKind> {
  protected:
    TPicture Drawn(std::int32_t W, std::int32_t H, const TBox& B) const {
        // Every picture gets a fresh canvas, so nothing drawn for an earlier box can hide a
        // difference.
        TRasterCanvas Canvas = BlankCanvas(W, H);
        (Canvas.*GetParam().Draw)(B.X1, B.Y1, B.X2, B.Y2);
        return PictureOf(Canvas);
    }

    // The four coordinates are independent, so swapped corners and empty boxes turn up too.
    TBox RandomBox(std::int32_t Lo, std::int32_t Hi) {
        std::uniform_int_distribution<std::int32_t> Coord(Lo, Hi);
        // A braced list is evaluated from left to right, so the seed fixes which draw goes to
        // which coordinate. Arguments of an ordinary function call would not have that order.
        return {Coord(Rng), Coord(Rng), Coord(Rng), Coord(Rng)};
    }

    // The seed is fixed so that a failure can be repeated. GoogleTest builds a new fixture for
    // each test, so each one starts from the beginning of the sequence.
    std::mt19937 Rng{20240611};
};

// Width and height differ so that a mix-up of the two changes the picture.
constexpr std::int32_t ShapeW = 40;
constexpr std::int32_t ShapeH = 30;

TEST_P(RasterShape, ClippedDrawingEqualsTheCropOfAnUnclippedOne) {
    // Wide enough that the moved box needs no clipping: coordinates from -100 to 140 become 20 to
    // 260, and the large canvas is 280 by 270.
    constexpr std::int32_t Margin = 120;
    for (int I = 0; I < 400; ++I) {
        const TBox B = RandomBox(-100, ShapeW + 100);
        const TBox Moved{B.X1 + Margin, B.Y1 + Margin, B.X2 + Margin, B.Y2 + Margin};
        const TPicture Whole = Drawn(ShapeW + 2 * Margin, ShapeH + 2 * Margin, Moved);
        // Cropping at the margin undoes the move, so both pictures show the same part of the
        // plane, one clipped by the canvas and the other by the crop.
        ASSERT_TRUE(SamePicture(Drawn(ShapeW, ShapeH, B),
                                Crop(Whole, Margin, Margin, ShapeW, ShapeH),
                                Describe(GetParam().Name, B), Palette()));
    }
}

TEST_P(RasterShape, MirroredBoxDrawsTheMirroredPicture) {
    for (int I = 0; I < 300; ++I) {
        const TBox B = RandomBox(-10, ShapeW + 10);
        const TPicture Picture = Drawn(ShapeW, ShapeH, B);
        // No extra -1 is needed because the right coordinate is left out. A box from 3 to 7 covers
        // columns 3 to 6, whose mirror images are 33 to 36, and that is the box from 37 to 33. The
        // corners also change order, which the canvas has to accept.
        const TBox LeftRight{ShapeW - B.X1, B.Y1, ShapeW - B.X2, B.Y2};
        const TBox TopBottom{B.X1, ShapeH - B.Y1, B.X2, ShapeH - B.Y2};
        const TBox Swapped{B.Y1, B.X1, B.Y2, B.X2};
        ASSERT_TRUE(SamePicture(Drawn(ShapeW, ShapeH, LeftRight), MirrorLeftRight(Picture),
                                Describe(GetParam().Name, LeftRight), Palette()));
        ASSERT_TRUE(SamePicture(Drawn(ShapeW, ShapeH, TopBottom), MirrorTopBottom(Picture),
                                Describe(GetParam().Name, TopBottom), Palette()));
        // Swapping x and y turns the 40 by 30 picture into a 30 by 40 one, so the canvas
        // dimensions swap as well. The test fails if rows and columns are rounded by different
        // rules.
        ASSERT_TRUE(SamePicture(Drawn(ShapeH, ShapeW, Swapped), Transpose(Picture),
                                Describe(GetParam().Name, Swapped), Palette()));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RasterShape,
                         testing::Values(TShapeKind{"Rectangle", &TCanvas::Rectangle},
                                         TShapeKind{"Ellipse", &TCanvas::Ellipse}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Everything outside the picture counts as not in the shape, so callers may ask for neighbours at
// -1 or beyond the last column. Holds has to come first: it keeps At from being asked for
// coordinates outside the picture, and the casts from losing bits.
bool InShape(const TPicture& P, std::int64_t X, std::int64_t Y) {
    return P.Holds(X, Y) &&
           P.At(static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)) != Background;
}

// Whatever the box, the ellipse stays inside it, is convex along rows and columns, is symmetric
// about the box's centre, and its pen pixels are exactly those on its border.
void ExpectEllipseShape(const TPicture& P, const TBox& B) {
    const std::string Name = Describe("Ellipse", B);
    const std::int32_t Left = std::min(B.X1, B.X2), Right = std::max(B.X1, B.X2);
    const std::int32_t Top = std::min(B.Y1, B.Y2), Bottom = std::max(B.Y1, B.Y2);
    for (std::int32_t Y = 0; Y < P.Height; ++Y) {
        int Runs = 0;
        for (std::int32_t X = 0; X < P.Width; ++X) {
            const bool In = InShape(P, X, Y);
            // Counts where runs begin: a drawn pixel whose left neighbour is not drawn. A row like
            // ".##.#" has two beginnings and fails the check after the loop.
            Runs += In && !InShape(P, X - 1, Y) ? 1 : 0;
            if (!In) {
                continue;
            }
            ASSERT_TRUE(X >= Left && X < Right && Y >= Top && Y < Bottom) << Name;
            // The box covers Left to Right - 1, so the mirror image of X is Left + Right - 1 - X.
            // In a box from 1 to 11, column 1 pairs with 10 and column 5 with 6.
            ASSERT_TRUE(InShape(P, Left + Right - 1 - X, Y)) << Name << " at " << X << "," << Y;
            ASSERT_TRUE(InShape(P, X, Top + Bottom - 1 - Y)) << Name << " at " << X << "," << Y;
            // Only the four direct neighbours count, not the diagonal ones. In Circle12 the pixel
            // (4,2) is brush although (3,1), diagonally next to it, is background. A shape
            // touching the edge of the picture would have border there too, so the box must keep
            // clear of that edge.
            const bool OnBorder = !InShape(P, X - 1, Y) || !InShape(P, X + 1, Y) ||
                                  !InShape(P, X, Y - 1) || !InShape(P, X, Y + 1);
            ASSERT_EQ(P.At(X, Y), OnBorder ? Pen : TRasterCanvas::Pack(Brush))
                << Name << " at " << X << "," << Y;
        }
        // None is allowed as well as one, because rows outside the box and all rows of an empty
        // box hold nothing.
        ASSERT_LE(Runs, 1) << Name << " row " << Y;
    }
    for (std::int32_t X = 0; X < P.Width; ++X) {
        int Runs = 0;
        for (std::int32_t Y = 0; Y < P.Height; ++Y) {
            Runs += InShape(P, X, Y) && !InShape(P, X, Y - 1) ? 1 : 0;
        }
        ASSERT_LE(Runs, 1) << Name << " column " << X;
    }
}

TEST(RasterEllipse, KeepsInsideItsBoxConvexSymmetricWithAPenBorder) {
    std::mt19937 Rng(7);
    // With corners from 1 to 38 on a 40 by 40 canvas a shape covers at most columns and rows 1 to
    // 37. Background remains on all sides, so the frame never cuts the shape and passes for its
    // border.
    std::uniform_int_distribution<std::int32_t> Corner(1, 38);
    for (int I = 0; I < 500; ++I) {
        const TBox B{Corner(Rng), Corner(Rng), Corner(Rng), Corner(Rng)};
        TRasterCanvas Canvas = BlankCanvas(40, 40);
        Canvas.Ellipse(B.X1, B.Y1, B.X2, B.Y2);
        ExpectEllipseShape(PictureOf(Canvas), B);
        // A failed ASSERT in the helper returns only from the helper. Without this check the loop
        // would go on and report the remaining boxes as well.
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(RasterEllipse, CircleOfEverySizeReachesAllFourSidesOfItsBox) {
    // The box covers columns and rows 1 to Size, and the canvas of 42 leaves a free line on each
    // side even at size 40. At size 1 all four sides are the same pixel.
    for (std::int32_t Size = 1; Size <= 40; ++Size) {
        TRasterCanvas Canvas = BlankCanvas(42, 42);
        Canvas.Ellipse(1, 1, 1 + Size, 1 + Size);
        const TPicture P = PictureOf(Canvas);
        bool LeftSide = false, RightSide = false, TopSide = false, BottomSide = false;
        for (std::int32_t K = 1; K <= Size; ++K) {
            LeftSide = LeftSide || InShape(P, 1, K);
            RightSide = RightSide || InShape(P, Size, K);
            TopSide = TopSide || InShape(P, K, 1);
            BottomSide = BottomSide || InShape(P, K, Size);
        }
        EXPECT_TRUE(LeftSide && RightSide && TopSide && BottomSide) << "size " << Size;
    }
}

// ---------------------------------------------------------------------------------------------
// Lines against a reference of the same rule, worked out in screen coordinates: along the major
// axis one pixel per step, the end left out; after t steps the minor coordinate is the whole
// number nearest to the ideal line's, the smaller one where the line passes exactly halfway.

struct TLine {
    // Held in 64 bits because the difference of two 32-bit coordinates can reach 4294967295.
    std::int64_t X0, Y0, X1, Y1;

    std::int64_t Dx() const { return X1 - X0; }
    std::int64_t Dy() const { return Y1 - Y0; }
    // An exact diagonal counts as x-major. Either choice gives the same pixels there, since both
    // coordinates change by one in each step.
    bool XMajor() const { return std::abs(Dx()) >= std::abs(Dy()); }
    // Also the number of pixels in the line, as there is one for each step and the end is left
    // out.
    std::int64_t Major() const { return std::max(std::abs(Dx()), std::abs(Dy())); }
    std::int64_t Minor() const { return std::min(std::abs(Dx()), std::abs(Dy())); }
};

std::string Describe(const TLine& L) {
    return "line(" + std::to_string(L.X0) + "," + std::to_string(L.Y0) + ")-(" +
           std::to_string(L.X1) + "," + std::to_string(L.Y1) + ")";
}

std::int64_t Sign(std::int64_t V) {
    // Zero gives 1, not 0. That matters only for a line without length, which has no steps to
    // plot.
    return V < 0 ? -1 : 1;
}

// ceil(Num / Den - 1/2) for Den > 0: the whole number nearest to Num / Den, the smaller at a tie.
std::int64_t NearestSmallerAtTie(Int128 Num, Int128 Den) {
    // Multiplying through by two keeps everything in integers. For 6/4 = 1.5, A is 8 and B is 8,
    // so Q is 1, the smaller neighbour. For 5/4, A is 6 and Q is 0, which is raised to 1. For
    // -2/4, A is -8 and the result is -1, again the smaller one.
    const Int128 A = 2 * Num - Den;
    const Int128 B = 2 * Den;
    const Int128 Q = A / B; // towards zero: the ceiling already when A < 0
    return static_cast<std::int64_t>(Q * B < A ? Q + 1 : Q);
}

void PlotStep(TPicture& P, const TLine& L, std::int64_t T) {
    // The sign stays on the minor difference, so a tie goes to the smaller coordinate on the
    // screen and not to the one nearer the start. This is what makes a line and its reverse agree.
    const std::int64_t MinorDelta = L.XMajor() ? L.Dy() : L.Dx();
    // Major is the divisor and must be positive; both walks see to that by calling only for steps
    // below Major. T is widened before the multiplication, since widening the product would come
    // too late.
    const std::int64_t Minor = NearestSmallerAtTie(Int128{T} * MinorDelta, L.Major());
    const std::int64_t X = L.XMajor() ? L.X0 + Sign(L.Dx()) * T : L.X0 + Minor;
    const std::int64_t Y = L.XMajor() ? L.Y0 + Minor : L.Y0 + Sign(L.Dy()) * T;
    // Steps outside the picture are dropped here, which also guarantees that the casts below keep
    // the value.
    if (P.Holds(X, Y)) {
        P.Set(static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y), Pen);
    }
}

// Every step of the line, inside the picture or not.
void NaiveWalk(TPicture& P, const TLine& L) {
    // Starts at step 0, the start pixel, and stops before step Major, the end pixel. The work
    // grows with the length of the line, so it suits only lines of moderate size.
    for (std::int64_t T = 0; T < L.Major(); ++T) {
        PlotStep(P, L, T);
    }
}

// Only the steps whose major coordinate is a column (or row) of the picture.
void WalkVisibleMajorSpan(TPicture& P, const TLine& L) {
    const std::int64_t Start = L.XMajor() ? L.X0 : L.Y0;
    const std::int64_t Direction = Sign(L.XMajor() ? L.Dx() : L.Dy());
    for (std::int64_t V = 0; V < (L.XMajor() ? P.Width : P.Height); ++V) {
        // Solves for the step that reaches column or row V. A line going left from 10 reaches
        // column 7 at step 3. Since the major coordinate moves by exactly one in each step, no
        // pixel is missed and the result equals that of NaiveWalk.
        const std::int64_t T = (V - Start) * Direction;
        // A negative step lies before the start; one at or past Major is the end pixel or lies
        // beyond it.
        if (T >= 0 && T < L.Major()) {
            PlotStep(P, L, T);
        }
    }
}

TPicture CanvasLine(std::int32_t W, std::int32_t H, const TLine& L) {
    TRasterCanvas Canvas = BlankCanvas(W, H);
    // The canvas takes 32-bit coordinates, so all four values of the line must lie in that range,
    // even though TLine can hold more.
    Canvas.MoveTo(static_cast<std::int32_t>(L.X0), static_cast<std::int32_t>(L.Y0));
    Canvas.LineTo(static_cast<std::int32_t>(L.X1), static_cast<std::int32_t>(L.Y1));
    return PictureOf(Canvas);
}

constexpr std::int32_t LineW = 40;
constexpr std::int32_t LineH = 30;

TEST(RasterLine, ClippedLineEqualsTheNaiveWalkOfRandomLines) {
    std::mt19937 Rng(1234);
    std::uniform_int_distribution<std::int32_t> Far(-300, 300);
    std::uniform_int_distribution<std::int32_t> NearX(-8, LineW + 8);
    std::uniform_int_distribution<std::int32_t> NearY(-8, LineH + 8);
    for (int I = 0; I < 4000; ++I) {
        // Over three rounds the lines have both ends far, then a near start with a far end, then
        // both ends near. The near range still reaches 8 pixels past the canvas, so short lines
        // cross its edges as well.
        const bool StartNear = I % 3 != 0;
        const bool EndNear = I % 3 == 2;
        const TLine L{StartNear ? NearX(Rng) : Far(Rng), StartNear ? NearY(Rng) : Far(Rng),
                      EndNear ? NearX(Rng) : Far(Rng), EndNear ? NearY(Rng) : Far(Rng)};
        TPicture Expected(LineW, LineH, Background);
        NaiveWalk(Expected, L);
        ASSERT_TRUE(SamePicture(CanvasLine(LineW, LineH, L), Expected, Describe(L), Palette()));
    }
}

// Every move of up to six pixels each way, from every pixel of a small canvas: the short lines
// that the canvas draws from its table of walks, those just beyond it, and the ones that start or
// end outside the buffer.
TEST(RasterLine, EveryShortMoveFromEveryStartEqualsTheNaiveWalk) {
    constexpr std::int32_t W = 9;
    constexpr std::int32_t H = 8;
    for (std::int32_t Dy = -6; Dy <= 6; ++Dy) {
        for (std::int32_t Dx = -6; Dx <= 6; ++Dx) {
            // Starts run from one pixel before the canvas to one past it, so a line can begin just
            // outside and step in, or begin inside and step out.
            for (std::int32_t Y = -1; Y <= H; ++Y) {
                for (std::int32_t X = -1; X <= W; ++X) {
                    // A new canvas for each line means that a wrong pixel cannot hide under one
                    // that another line lit correctly.
                    TRasterCanvas One = BlankCanvas(W, H);
                    TPicture OneExpected(W, H, Background);
                    One.MoveTo(X, Y);
                    One.LineTo(X + Dx, Y + Dy);
                    NaiveWalk(OneExpected, {X, Y, X + Dx, Y + Dy});
                    ASSERT_TRUE(SamePicture(PictureOf(One), OneExpected,
                                            Describe(TLine{X, Y, X + Dx, Y + Dy}), Palette()));
                }
            }
        }
    }
}

// The walks of short lines depend on the buffer's width: a resized canvas draws with its new
// width, and one too wide for the table draws them step by step, to the same pixels.
TEST(RasterLine, ShortLinesAfterResizeAndOnVeryWideBuffers) {
    std::mt19937 Rng(7);
    for (const std::int32_t W : {5, 37, 8190, 8191, 40000}) {
        constexpr std::int32_t H = 12;
        // Starts with a size different from every one tested, so anything worked out for the old
        // width would put pixels in the wrong place after Resize.
        TRasterCanvas Canvas = BlankCanvas(23, 3);
        Canvas.Resize(W, H);
        // Fill comes after Resize, so the comparison does not depend on what the resized buffer
        // holds.
        Canvas.Fill(Background);
        TPicture Expected(W, H, Background);
        std::uniform_int_distribution<std::int32_t> X(0, W - 1);
        std::uniform_int_distribution<std::int32_t> Y(0, H - 1);
        std::uniform_int_distribution<std::int32_t> Step(-4, 4);
        std::vector<plot::TPoint> Run{{X(Rng), Y(Rng)}};
        for (int K = 0; K < 200; ++K) {
            const plot::TPoint Prev = Run.back();
            // Clamping keeps each point on the canvas and can only shorten a step. At the edge a
            // step may become zero, which makes a segment that lights nothing.
            const plot::TPoint Next{std::clamp(Prev.X + Step(Rng), 0, W - 1),
                                    std::clamp(Prev.Y + Step(Rng), 0, H - 1)};
            // The reference gathers all 200 segments in one picture, as the single Polyline call
            // below does on the canvas.
            NaiveWalk(Expected, {Prev.X, Prev.Y, Next.X, Next.Y});
            Run.push_back(Next);
        }
        Canvas.Polyline(Run.data(), Run.size());
        ASSERT_TRUE(
            SamePicture(PictureOf(Canvas), Expected, "width_" + std::to_string(W), Palette()));
    }
}

TEST(RasterLine, PolylineEqualsTheNaiveWalkOfEverySegment) {
    std::mt19937 Rng(99);
    std::uniform_int_distribution<std::int32_t> X(-60, LineW + 60);
    std::uniform_int_distribution<std::int32_t> Y(-60, LineH + 60);
    for (int I = 0; I < 300; ++I) {
        TRasterCanvas ByLines = BlankCanvas(LineW, LineH);
        TRasterCanvas ByRun = BlankCanvas(LineW, LineH);
        TPicture Expected(LineW, LineH, Background);
        std::string Name = "polyline";
        std::vector<plot::TPoint> Run{{X(Rng), Y(Rng)}};
        ByLines.MoveTo(Run[0].X, Run[0].Y);
        for (int K = 0; K < 6; ++K) {
            const plot::TPoint Prev = Run.back();
            const plot::TPoint Next{X(Rng), Y(Rng)};
            ByLines.LineTo(Next.X, Next.Y);
            NaiveWalk(Expected, {Prev.X, Prev.Y, Next.X, Next.Y});
            Name.append("_")
                .append(std::to_string(Prev.X))
                .append(",")
                .append(std::to_string(Prev.Y));
            Run.push_back(Next);
        }
        // Polyline must begin at its own first point. If it drew on from the current pen position,
        // a line from (-5,-5) would appear wherever it crosses the canvas.
        ByRun.MoveTo(-5, -5);
        ByRun.Polyline(Run.data(), Run.size());
        ASSERT_TRUE(SamePicture(PictureOf(ByLines), Expected, Name, Palette()));
        ASSERT_TRUE(SamePicture(PictureOf(ByRun), Expected, Name + "_in_one_call", Palette()));
        // The pen ends at the last point of the run even when that point lies outside the canvas,
        // just as after a LineTo.
        ASSERT_EQ(ByRun.PenX(), Run.back().X);
        ASSERT_EQ(ByRun.PenY(), Run.back().Y);
    }
}

// A run of one point only moves the pen; far points are clipped as single lines are.
TEST(RasterLine, PolylineOfOnePointMovesAndFarPointsClip) {
    TRasterCanvas Canvas = BlankCanvas(LineW, LineH);
    const plot::TPoint Single{7, 9};
    Canvas.Polyline(&Single, 1);
    EXPECT_EQ(Canvas.PenX(), 7);
    EXPECT_EQ(Canvas.PenY(), 9);
    EXPECT_TRUE(
        SamePicture(PictureOf(Canvas), TPicture(LineW, LineH, Background), "one_point", Palette()));

    // Of the three segments the first lights all of row 10 and the last all of column 5. The one
    // between them runs far to the right of the canvas and must add nothing.
    const std::vector<plot::TPoint> Far{{Min32, 10}, {Max32, 10}, {5, Min32}, {5, Max32}};
    TRasterCanvas ByRun = BlankCanvas(LineW, LineH);
    ByRun.Polyline(Far.data(), Far.size());
    TPicture Expected(LineW, LineH, Background);
    for (std::size_t K = 1; K < Far.size(); ++K) {
        WalkVisibleMajorSpan(Expected, {Far[K - 1].X, Far[K - 1].Y, Far[K].X, Far[K].Y});
    }
    EXPECT_TRUE(SamePicture(PictureOf(ByRun), Expected, "far_points", Palette()));
}

// Lines billions of pixels long: walking them step by step would take many seconds each, so
// these only finish if the canvas clips before it walks.
struct TFarLine {
    const char* Name;
    TLine Line;
};

void PrintTo(const TFarLine& Far, std::ostream* Out) {
    *Out << Far.Name;
}

class RasterFarLine : public testing::TestWithParam<TFarLine> {};

TEST_P(RasterFarLine, SetsThePixelsOfTheRuleInView) {
    const TLine& L = GetParam().Line;
    TPicture Expected(LineW, LineH, Background);
    // The reference visits only the 40 columns or 30 rows of the picture, so it stays quick at any
    // length.
    WalkVisibleMajorSpan(Expected, L);
    EXPECT_TRUE(SamePicture(CanvasLine(LineW, LineH, L), Expected,
                            CurrentTestName() + "_" + Describe(L), Palette()));
}

// In TwoBillionEachWay the line climbs 2 rows over 4000000000 columns. At column 0 it is halfway,
// so its offset is exactly 1 and it lies on row 6. The antidiagonal of the range has x + y = -1
// and misses the canvas, so there the expected picture is blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterFarLine,
    testing::ValuesIn(std::vector<TFarLine>{
        {"TwoBillionEachWay", {-2 * std::int64_t{Billion}, 5, 2 * std::int64_t{Billion}, 7}},
        {"TwoBillionEachWayBackwards",
         {2 * std::int64_t{Billion}, 7, -2 * std::int64_t{Billion}, 5}},
        {"SteepTwoBillionEachWay", {5, -2 * std::int64_t{Billion}, 7, 2 * std::int64_t{Billion}}},
        {"DiagonalOfTheIntegerRange", {Min32, Min32, Max32, Max32}},
        {"DiagonalOfTheIntegerRangeBackwards", {Max32, Max32, Min32, Min32}},
        {"AntiDiagonalOfTheIntegerRange", {Max32, Min32, Min32, Max32}},
        {"SlopeOneHalfAcrossTheRange", {Min32, Min32 / 2, Max32, Max32 / 2}},
        {"SlopeTwoAcrossTheRangeBackwards", {Max32 / 2, Max32, Min32 / 2, Min32}},
        {"SlopeOneThirdThroughTheCanvas", {Min32 + 20, Min32 / 3 + 15, Max32 - 20, Max32 / 3}},
        {"FromTheCanvasToTheLowerLeftLimit", {20, 15, Min32, Max32}},
        {"FromTheUpperLeftLimitIntoTheCanvas", {Min32, Min32, 20, 15}},
        {"AlongTheLowerLimitOutOfView", {Min32, Min32, Max32, Min32}},
        {"RowMinusOneAcrossTheRange", {Min32, -1, Max32, -1}},
    }),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(RasterLine, RandomFarLinesThroughTheCanvasSetThePixelsOfTheRule) {
    std::mt19937 Rng(4321);
    // The margin of 100 keeps the mirrored end in range. For Ax = Min32 + 100 and Cx = 39 the end
    // is 2147483548 + 78 = 2147483626, still below the limit of 2147483647.
    std::uniform_int_distribution<std::int32_t> Far(Min32 + 100, Max32 - 100);
    std::uniform_int_distribution<std::int32_t> InX(0, LineW - 1);
    std::uniform_int_distribution<std::int32_t> InY(0, LineH - 1);
    constexpr int Count = 500;
    int Visible = 0;
    for (int I = 0; I < Count; ++I) {
        // The canvas point is the middle of the line, so the walk passes through the canvas.
        const std::int64_t Ax = Far(Rng), Ay = Far(Rng), Cx = InX(Rng), Cy = InY(Rng);
        // The end is the start reflected through (Cx, Cy). Halfway along, both coordinates are
        // whole numbers, so the rule lights exactly that canvas point.
        const TLine L{Ax, Ay, 2 * Cx - Ax, 2 * Cy - Ay};
        TPicture Expected(LineW, LineH, Background);
        WalkVisibleMajorSpan(Expected, L);
        Visible += Expected == TPicture(LineW, LineH, Background) ? 0 : 1;
        ASSERT_TRUE(SamePicture(CanvasLine(LineW, LineH, L), Expected, Describe(L), Palette()));
    }
    // Guards the test itself: two blank pictures would also compare equal, so more than 450 of the
    // 500 lines must light something.
    EXPECT_GT(Visible, Count * 9 / 10);
}

// Every tie goes the same way whichever end a line starts from, so a line and its reverse light
// the same pixels but for their ends: each leaves out the end the other starts at. Short moves
// meet many ties; long ones run in and out of the canvas.
TEST(RasterLine, LineAndItsReverseDifferOnlyInTheirEndPixels) {
    std::mt19937 Rng(2718);
    std::uniform_int_distribution<std::int32_t> X(-20, LineW + 20);
    std::uniform_int_distribution<std::int32_t> Y(-20, LineH + 20);
    std::uniform_int_distribution<std::int32_t> Move(-12, 12);
    for (int I = 0; I < 3000; ++I) {
        const std::int32_t X0 = X(Rng), Y0 = Y(Rng);
        const bool Short = I % 2 == 0;
        // Even rounds move at most 12 pixels each way from the start, while odd rounds choose the
        // end independently, anywhere up to 20 pixels outside the canvas.
        const TLine L{X0, Y0, Short ? X0 + Move(Rng) : X(Rng), Short ? Y0 + Move(Rng) : Y(Rng)};
        TPicture Forward = CanvasLine(LineW, LineH, L);
        TPicture Reverse = CanvasLine(LineW, LineH, {L.X1, L.Y1, L.X0, L.Y0});
        // Adds the one pixel this direction leaves out, if it is in view; the reverse gets its own
        // below. After that the pictures must be identical. A line without length gets the same
        // single pixel in both.
        if (Forward.Holds(L.X1, L.Y1)) {
            Forward.Set(static_cast<std::int32_t>(L.X1), static_cast<std::int32_t>(L.Y1), Pen);
        }
        if (Reverse.Holds(L.X0, L.Y0)) {
            Reverse.Set(static_cast<std::int32_t>(L.X0), static_cast<std::int32_t>(L.Y0), Pen);
        }
        ASSERT_TRUE(SamePicture(Forward, Reverse, Describe(L) + "_both_ways", Palette()));
    }
}

// A field can be squeezed to nothing: a canvas without pixels takes every operation and draws
// nothing, whatever the fill or brush (white goes through memset, which must get no null buffer).
TEST(RasterCanvas, CanvasWithoutPixelsTakesEveryOperation) {
    for (const auto& [W, H] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {0, 7}, {7, 0}, {-3, -3}}) {
        TRasterCanvas Canvas(W, H, TRasterCanvas::Pack(plot::clWhite));
        Canvas.Fill(Background);
        Canvas.SetBrushColor(plot::clWhite);
        Canvas.Rectangle(0, 0, 10, 10);
        Canvas.Ellipse(-5, -5, 5, 5);
        Canvas.MoveTo(0, 0);
        Canvas.LineTo(3, 2);
        // The run passes through negative coordinates and ends at (-1,4), the pen position
        // expected below. The pen has to follow even though there is nothing to draw on.
        const plot::TPoint Run[] = {{0, 0}, {1, 1}, {-1, 4}};
        Canvas.Polyline(Run, 3);
        // A negative size becomes 0, but the other dimension is kept: a canvas of 7 by 0 still
        // reports a width of 7.
        EXPECT_EQ(Canvas.Width(), std::max(W, 0));
        EXPECT_EQ(Canvas.Height(), std::max(H, 0));
        EXPECT_EQ(Canvas.PenX(), -1);
        EXPECT_EQ(Canvas.PenY(), 4);
    }
}

} // namespace
