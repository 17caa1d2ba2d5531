// The SVG canvas: each canvas operation as the element that covers the raster's pixels, with
// exact coordinates in pixels.

#include "SvgCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using render::TSvgCanvas;

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

const std::string XmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The lines between the document's start and its end.
std::vector<std::string> BodyLines(const std::string& Document) {
    std::vector<std::string> Lines;
    std::istringstream In(Document);
    for (std::string Line; std::getline(In, Line);) {
        Lines.push_back(Line);
    }
    // The declaration, the <svg> start tag, and the end tag.
    if (Lines.size() < 3) {
        return {"(no document: " + Document + ")"};
    }
    return {Lines.begin() + 2, Lines.end() - 1};
}

struct TOperationsCase {
    const char* Name;
    std::function<void(TSvgCanvas&)> Draw;
    std::vector<std::string> Elements;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TOperationsCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class SvgOperations : public testing::TestWithParam<TOperationsCase> {};

TEST_P(SvgOperations, WriteTheElementsThatCoverTheRastersPixels) {
    const TOperationsCase& C = GetParam();
    std::ostringstream Out;
    TSvgCanvas Canvas(Out, 40, 30);
    C.Draw(Canvas);
    Canvas.End();

    EXPECT_EQ(BodyLines(Out.str()), C.Elements);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SvgOperations,
    testing::ValuesIn(std::vector<TOperationsCase>{
        // The outline runs through the centres of the outer ring's pixels: the field's frame
        // covers columns 0 and 39, rows 0 and 29.
        {"FieldWithItsFrame",
         [](TSvgCanvas& C) { C.Rectangle(0, 0, 40, 30); },
         {R"(<rect x="0.5" y="0.5" width="39" height="29" fill="#ffffff"/>)"}},
        {"RectangleCornersInEitherOrder",
         [](TSvgCanvas& C) { C.Rectangle(10, 2, -4, 9); },
         {R"(<rect x="-3.5" y="2.5" width="13" height="6" fill="#ffffff"/>)"}},
        {"BrushColourFillsLaterShapes",
         [](TSvgCanvas& C) {
             C.Rectangle(0, 0, 5, 5);
             C.SetBrushColor({10, 128, 255});
             C.Rectangle(0, 0, 5, 5);
             C.Ellipse(0, 0, 5, 5);
         },
         {R"(<rect x="0.5" y="0.5" width="4" height="4" fill="#ffffff"/>)",
          R"(<rect x="0.5" y="0.5" width="4" height="4" fill="#0a80ff"/>)",
          R"(<ellipse cx="2.5" cy="2.5" rx="2" ry="2" fill="#0a80ff"/>)"}},
        // Two pixels across is all outline: the pen fills the whole box.
        {"RectangleTooThinForAnInside",
         [](TSvgCanvas& C) {
             C.Rectangle(3, 4, 5, 20);
             C.Rectangle(3, 4, 20, 5);
         },
         {R"(<rect x="3" y="4" width="2" height="16" fill="#000000" stroke="none"/>)",
          R"(<rect x="3" y="4" width="17" height="1" fill="#000000" stroke="none"/>)"}},
        {"ThreePixelsAcrossHasAnInside",
         [](TSvgCanvas& C) { C.Rectangle(3, 4, 6, 7); },
         {R"(<rect x="3.5" y="4.5" width="2" height="2" fill="#ffffff"/>)"}},
        {"EmptyBoxesDrawNothing",
         [](TSvgCanvas& C) {
             C.Rectangle(5, 5, 5, 20);
             C.Rectangle(5, 5, 20, 5);
             C.Ellipse(7, 1, 7, 9);
             C.Ellipse(1, 7, 9, 7);
         },
         {}},
        // The handle at (100, 200): the box from (95, 195) to (105, 205), columns and rows 95
        // to 104; the outline's outer edge is the box, its centre line half a pixel inside.
        {"HandleCircle",
         [](TSvgCanvas& C) { C.Ellipse(95, 195, 105, 205); },
         {R"(<ellipse cx="100" cy="200" rx="4.5" ry="4.5" fill="#ffffff"/>)"}},
        {"EllipseOfOddSidesAndSwappedCorners",
         [](TSvgCanvas& C) { C.Ellipse(7, 3, -2, 0); },
         {R"(<ellipse cx="2.5" cy="1.5" rx="4" ry="1" fill="#ffffff"/>)"}},
        {"EllipseTooThinForAnInside",
         [](TSvgCanvas& C) { C.Ellipse(0, 0, 1, 10); },
         {R"(<ellipse cx="0.5" cy="5" rx="0.5" ry="5" fill="#000000" stroke="none"/>)"}},
        {"LineBetweenPixelCentres",
         [](TSvgCanvas& C) {
             C.MoveTo(3, 4);
             C.LineTo(30, 12);
         },
         {R"(<line x1="3.5" y1="4.5" x2="30.5" y2="12.5"/>)"}},
        {"LinesGoOnFromTheLastEnd",
         [](TSvgCanvas& C) {
             C.MoveTo(0, 0);
             C.LineTo(5, 0);
             C.LineTo(5, 7);
             C.MoveTo(-1, -2);
             C.LineTo(0, 0);
         },
         {R"(<line x1="0.5" y1="0.5" x2="5.5" y2="0.5"/>)",
          R"(<line x1="5.5" y1="0.5" x2="5.5" y2="7.5"/>)",
          R"(<line x1="-0.5" y1="-1.5" x2="0.5" y2="0.5"/>)"}},
        {"LineBeforeAnyMoveStartsAtTheOrigin",
         [](TSvgCanvas& C) { C.LineTo(2, 3); },
         {R"(<line x1="0.5" y1="0.5" x2="2.5" y2="3.5"/>)"}},
        {"LineToTheCurrentPositionDrawsNothing",
         [](TSvgCanvas& C) {
             C.MoveTo(8, 9);
             C.LineTo(8, 9);
             C.LineTo(8, 10);
         },
         {R"(<line x1="8.5" y1="9.5" x2="8.5" y2="10.5"/>)"}},
        {"EllipseLeavesTheCurrentPosition",
         [](TSvgCanvas& C) {
             C.MoveTo(1, 1);
             C.Ellipse(20, 20, 30, 30);
             C.Rectangle(20, 20, 30, 30);
             C.LineTo(2, 1);
         },
         {R"(<ellipse cx="25" cy="25" rx="4.5" ry="4.5" fill="#ffffff"/>)",
          R"(<rect x="20.5" y="20.5" width="9" height="9" fill="#ffffff"/>)",
          R"(<line x1="1.5" y1="1.5" x2="2.5" y2="1.5"/>)"}},
        {"PolylineIsMoveThenLines",
         [](TSvgCanvas& C) {
             const plot::TPoint Points[] = {{1, 1}, {1, 1}, {4, 2}, {4, 6}};
             C.Polyline(Points, 4);
         },
         {R"(<line x1="1.5" y1="1.5" x2="4.5" y2="2.5"/>)",
          R"(<line x1="4.5" y1="2.5" x2="4.5" y2="6.5"/>)"}},
        // Far outside the field, exactly: the ends of the 32-bit range and a box across it.
        {"Int32ExtremesAreWrittenExactly",
         [](TSvgCanvas& C) {
             C.MoveTo(Min32, Max32);
             C.LineTo(Max32, Min32);
             C.LineTo(-1, -1);
             C.Rectangle(Min32, Min32, Max32, Max32);
             C.Ellipse(Min32, -3, Max32, 4);
         },
         {R"(<line x1="-2147483647.5" y1="2147483647.5" x2="2147483647.5" y2="-2147483647.5"/>)",
          R"(<line x1="2147483647.5" y1="-2147483647.5" x2="-0.5" y2="-0.5"/>)",
          R"(<rect x="-2147483647.5" y="-2147483647.5" )"
          R"(width="4294967294" height="4294967294" fill="#ffffff"/>)",
          R"(<ellipse cx="-0.5" cy="0.5" rx="2147483647" ry="3" fill="#ffffff"/>)"}},
    }),
    [](const testing::TestParamInfo<TOperationsCase>& Info) { return Info.param.Name; });

struct TDocumentCase {
    const char* Name;
    std::int32_t Width, Height;
    std::string Start;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TDocumentCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class SvgDocument : public testing::TestWithParam<TDocumentCase> {};

// The size in pixels three times over, so that a viewer at 100 % maps one unit to one pixel; the
// black one-pixel pen and crisp edges for every element below.
TEST_P(SvgDocument, StartsWithTheFieldSizeAndThePenAndEndsOnceEnded) {
    const TDocumentCase& C = GetParam();
    std::ostringstream Out;
    TSvgCanvas Canvas(Out, C.Width, C.Height);
    EXPECT_EQ(Canvas.Width(), C.Width);
    EXPECT_EQ(Canvas.Height(), C.Height);
    EXPECT_EQ(Out.str(), XmlDeclaration + C.Start + "\n");

    Canvas.End();
    EXPECT_EQ(Out.str(), XmlDeclaration + C.Start + "\n</svg>\n");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SvgDocument,
    testing::ValuesIn(std::vector<TDocumentCase>{
        {"FieldAtStart", 358, 313,
         R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="358" height="313" )"
         R"(viewBox="0 0 358 313" shape-rendering="crispEdges" stroke="#000000" )"
         R"(stroke-width="1" stroke-linecap="butt">)"},
        {"OnePixel", 1, 1,
         R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="1" height="1" )"
         R"(viewBox="0 0 1 1" shape-rendering="crispEdges" stroke="#000000" )"
         R"(stroke-width="1" stroke-linecap="butt">)"},
        {"Largest", 16384, 2,
         R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="16384" height="2" )"
         R"(viewBox="0 0 16384 2" shape-rendering="crispEdges" stroke="#000000" )"
         R"(stroke-width="1" stroke-linecap="butt">)"},
    }),
    [](const testing::TestParamInfo<TDocumentCase>& Info) { return Info.param.Name; });

} // namespace
