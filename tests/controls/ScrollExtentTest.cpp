// The size below which the window's client area scrolls.
#include "ScrollExtent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using controls::TScrolledControl;
using controls::TSize;

struct TExtentCase {
    std::string Name;
    std::vector<TScrolledControl> Controls;
    TSize Expected;
};

void PrintTo(const TExtentCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Marks a control whose right edge is left out of the extent while its bottom still counts.
// Entries without it count both ways.
constexpr bool Stretched = true;

// Width and height are separate maxima and may come from different controls: 300 + 5 = 305 across
// from one, 200 + 10 = 210 down from another. The stretched field 900 wide leaves the width to the
// label, 51 + 215 = 266, yet one 500 high sets the height. No controls at all give 0 by 0. A spin
// control grown to 30 high moves the bottom from 381 to 355 + 30 = 385.
const std::vector<TExtentCase> Cases = {
    {"Nothing", {}, {0, 0}},
    // 266 + 39 across, the field aside; 355 + 26 down, the second spin control's bottom.
    {"DesignedLayout",
     {{controls::PaintBox1Bounds, Stretched},
      {controls::Label1Bounds},
      {controls::Label2Bounds},
      {controls::SpinEdit1Bounds},
      {controls::SpinEdit2Bounds}},
     {305, 381}},
    {"WideStretchedFieldDoesNotWiden",
     {{{0, 0, 900, 313}, Stretched}, {{51, 324, 215, 20}}},
     {266, 344}},
    {"StretchedFieldLowestSetsTheHeight",
     {{{0, 0, 900, 500}, Stretched}, {{10, 10, 20, 20}}},
     {30, 500}},
    {"RightMostAndLowestFromDifferentControls", {{{300, 0, 5, 5}}, {{0, 200, 10, 10}}}, {305, 210}},
    {"SpinControlGrownToItsFont", {{controls::SpinEdit2Bounds}, {{266, 355, 39, 30}}}, {305, 385}},
};

class ScrollExtentTest : public testing::TestWithParam<TExtentCase> {};

TEST_P(ScrollExtentTest, ExtentIsTheRightMostAndLowestEdge) {
    const TSize Got = controls::ScrollExtent(GetParam().Controls);
    EXPECT_EQ(Got.Width, GetParam().Expected.Width);
    EXPECT_EQ(Got.Height, GetParam().Expected.Height);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScrollExtentTest, testing::ValuesIn(Cases),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
