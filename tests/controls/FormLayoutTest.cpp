// The window's designed layout: each control's place and size, and the way they meet.
#include "FormLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace controls {

// Failed comparisons print bounds through this, for example "51,324 215x20". It stands in
// namespace controls so that argument-dependent lookup from inside GoogleTest finds it for
// TBounds.
std::ostream& operator<<(std::ostream& Out, const TBounds& B) {
    return Out << B.Left << "," << B.Top << " " << B.Width << "x" << B.Height;
}

} // namespace controls

namespace {

using controls::TBounds;

// Bounds takes the constant from the header and Expected the number written out here, so changing
// one without the other fails the test.
struct TDesigned {
    std::string Name;
    TBounds Bounds;
    TBounds Expected;
};

// The numbers the window was designed with, at 96 pixels per inch.
const std::vector<TDesigned> DesignedBounds = {
    {"PaintBox1", controls::PaintBox1Bounds, {0, 0, 358, 313}},
    {"Label1", controls::Label1Bounds, {51, 324, 215, 20}},
    {"Label2", controls::Label2Bounds, {51, 355, 215, 20}},
    {"SpinEdit1", controls::SpinEdit1Bounds, {266, 324, 39, 26}},
    {"SpinEdit2", controls::SpinEdit2Bounds, {266, 355, 39, 26}},
};

class DesignedBoundsTest : public testing::TestWithParam<TDesigned> {};

TEST_P(DesignedBoundsTest, ControlHasItsDesignedPlaceAndSize) {
    EXPECT_EQ(GetParam().Bounds, GetParam().Expected);
}

// The control's name becomes part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, DesignedBoundsTest, testing::ValuesIn(DesignedBounds),
                         [](const auto& Info) { return Info.param.Name; });

struct TRow {
    std::string Name;
    TBounds Label;
    TBounds Spin;
};

// Pairs each label with the spin control that shares its row.
const std::vector<TRow> Rows = {
    {"First", controls::Label1Bounds, controls::SpinEdit1Bounds},
    {"Second", controls::Label2Bounds, controls::SpinEdit2Bounds},
};

class LayoutRowTest : public testing::TestWithParam<TRow> {};

TEST_P(LayoutRowTest, LabelMeetsItsSpinControlAtTheSameTop) {
    const TRow& Row = GetParam();
    // The two touch with neither gap nor overlap: 51 + 215 = 266, the spin control's left edge.
    EXPECT_EQ(Row.Label.Right(), Row.Spin.Left);
    EXPECT_EQ(Row.Label.Top, Row.Spin.Top);
}

TEST_P(LayoutRowTest, RowLiesBelowTheFieldInsideTheClientArea) {
    const TRow& Row = GetParam();
    // Strictly greater, so at least one pixel separates the field from a row; the tops are 324 and
    // 355, the field's bottom 313.
    EXPECT_GT(Row.Label.Top, controls::PaintBox1Bounds.Bottom());
    // An edge may coincide with the client area's. The second row ends at 266 + 39 = 305 of 358
    // across and 355 + 26 = 381 of 399 down.
    EXPECT_LE(Row.Spin.Right(), controls::FormClientSize.Width);
    EXPECT_LE(Row.Spin.Bottom(), controls::FormClientSize.Height);
}

INSTANTIATE_TEST_SUITE_P(Rows, LayoutRowTest, testing::ValuesIn(Rows),
                         [](const auto& Info) { return Info.param.Name; });

TEST(FormLayoutTest, FieldSpansTheClientAreaAtThePlotsFieldSize) {
    // Compared with the plot's own constants rather than with literals, so that layout and plot
    // cannot drift apart unnoticed.
    EXPECT_EQ(controls::FormClientSize.Width, plot::FieldWidth);
    EXPECT_EQ(controls::PaintBox1Bounds.Width, plot::FieldWidth);
    EXPECT_EQ(controls::PaintBox1Bounds.Height, plot::FieldHeight);
}

TEST(FormLayoutTest, WindowHasItsDesignedPlaceSizeAndFonts) {
    EXPECT_EQ(controls::FormPlace, (controls::TPlace{367, 321}));
    EXPECT_EQ(controls::FormClientSize, (controls::TSize{358, 399}));
    EXPECT_EQ(controls::WindowFontPixels, 10);
    EXPECT_EQ(controls::LabelFontPixels, 16);
    // The first row begins 11 pixels below the field.
    EXPECT_EQ(controls::Label1Bounds.Top - controls::PaintBox1Bounds.Bottom(), 11);
}

} // namespace
