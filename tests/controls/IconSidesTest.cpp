// The sides the program's icon is made at, and the source pixel each pixel of a size is taken from.
#include "IconSides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <vector>

namespace {

struct TIndexCase {
    std::int32_t D;
    std::int32_t SourceSide;
    std::int32_t Side;
    std::int32_t Expected;
};

std::ostream& operator<<(std::ostream& Out, const TIndexCase& C) {
    return Out << "column " << C.D << " of " << C.SourceSide << " drawn " << C.Side << " across";
}

constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

// Worked by hand from "the source pixel under the destination pixel's centre".
const std::vector<TIndexCase> IndexCases = {
    {0, 32, 32, 0},
    {31, 32, 32, 31}, // same size: the picture itself
    {0, 32, 64, 0},
    {1, 32, 64, 0},
    {62, 32, 64, 31},
    {63, 32, 64, 31}, // doubled
    {0, 32, 16, 1},
    {15, 32, 16, 31}, // halved: the right one of each pair
    {0, 32, 24, 0},
    {1, 32, 24, 2},
    {2, 32, 24, 3},
    {23, 32, 24, 31}, // by 3/4
    {255, 32, 256, 31},
    {0, 32, 256, 0},                              // the largest side
    {Largest - 1, Largest, Largest, Largest - 1}, // the centre's numerator needs 64 bits
};

class NearestSourceIndexTest : public testing::TestWithParam<TIndexCase> {};

TEST_P(NearestSourceIndexTest, TakesThePixelUnderTheCentre) {
    const TIndexCase& C = GetParam();
    EXPECT_EQ(controls::NearestSourceIndex(C.D, C.SourceSide, C.Side), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, NearestSourceIndexTest, testing::ValuesIn(IndexCases));

class WindowIconSideTest : public testing::TestWithParam<std::int32_t> {};

// The pixel's centre, (2D + 1) / 2 * SourceSide / Side, lies inside the chosen source pixel.
TEST_P(WindowIconSideTest, EveryColumnsCentreLiesInItsSourcePixel) {
    const std::int64_t Side = GetParam();
    const std::int64_t Source = controls::IconPictureSide;
    for (std::int32_t D = 0; D < Side; ++D) {
        const std::int64_t Index = controls::NearestSourceIndex(D, controls::IconPictureSide,
                                                                static_cast<std::int32_t>(Side));
        ASSERT_GE(Index, 0) << D;
        ASSERT_LT(Index, Source) << D;
        const std::int64_t Centre = (2 * D + 1) * Source; // in units of 1 / (2 * Side)
        EXPECT_LE(Index * 2 * Side, Centre) << D;
        EXPECT_LT(Centre, (Index + 1) * 2 * Side) << D;
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, WindowIconSideTest, testing::ValuesIn(controls::WindowIconSides));

struct TThemeCase {
    std::int32_t Side;
    bool Theme;
};

std::ostream& operator<<(std::ostream& Out, const TThemeCase& C) {
    return Out << C.Side;
}

const std::vector<TThemeCase> ThemeCases = {
    {16, false}, {24, false}, {31, false}, {32, true}, {48, true}, {256, true},
};

class ThemeIconSideTest : public testing::TestWithParam<TThemeCase> {};

TEST_P(ThemeIconSideTest, ThemeTakesTheSidesFromThePicturesOwnUp) {
    EXPECT_EQ(controls::IsThemeIconSide(GetParam().Side), GetParam().Theme);
}

INSTANTIATE_TEST_SUITE_P(Sides, ThemeIconSideTest, testing::ValuesIn(ThemeCases));

TEST(IconSidesTest, WindowOffersThePicturesOwnSideAmongAscendingSides) {
    const auto& Sides = controls::WindowIconSides;
    EXPECT_TRUE(std::is_sorted(Sides.begin(), Sides.end()));
    EXPECT_EQ(std::adjacent_find(Sides.begin(), Sides.end()), Sides.end());
    EXPECT_NE(std::find(Sides.begin(), Sides.end(), controls::IconPictureSide), Sides.end());
}

TEST(IconSidesTest, BuildReadsTheThemeSidesFromTheWindowsList) {
    const std::vector<std::int32_t> Read{THEME_ICON_SIDES};
    std::vector<std::int32_t> Theme;
    std::copy_if(controls::WindowIconSides.begin(), controls::WindowIconSides.end(),
                 std::back_inserter(Theme), controls::IsThemeIconSide);
    EXPECT_EQ(Read, Theme);
}

} // namespace
