// Where the window opens: at its designed place wherever it fits on the screen, otherwise moved
// just onto it.
#include "ScreenPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using controls::TBounds;
using controls::TPlace;

// Available is left, top, width and height of the usable area, which need not begin at 0, 0.
struct TPlacementCase {
    std::string Name;
    TBounds Available;
    TPlace Expected;
};

void PrintTo(const TPlacementCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The window of the designed size, 358 x 399, designed at 367, 321.
const std::vector<TPlacementCase> Cases = {
    {"FitsDesignedPlace", {0, 0, 1280, 1024}, {367, 321}},
    {"FitsExactlyToTheLastPixel", {0, 0, 725, 720}, {367, 321}},
    {"OnePixelShortEachWay", {0, 0, 724, 719}, {366, 320}},
    {"Screen640x480MovedUpAndLeft", {0, 0, 640, 480}, {282, 81}},
    {"TooLowOnlyMovedUp", {0, 0, 1920, 600}, {367, 201}},
    {"Screen320x240LargerCornerOnScreen", {0, 0, 320, 240}, {0, 0}},
    {"LargerAcrossOnly", {0, 0, 300, 1024}, {0, 321}},
    {"ScaledBy7On1920x1080", {0, 0, 274, 154}, {0, 0}},
    {"AreaBelowATopPanel", {0, 40, 1280, 600}, {367, 241}},
    {"SecondScreenToTheRight", {1280, 0, 800, 600}, {1280, 201}},
    {"AreaStartingPastThePlace", {400, 400, 800, 800}, {400, 400}},
};

class ScreenPlacementTest : public testing::TestWithParam<TPlacementCase> {};

TEST_P(ScreenPlacementTest, WindowGoesWhereItFitsOnTheScreen) {
    // The axes are independent. A place too far along is pulled back to the area's far edge less
    // the window's size: 640 - 358 = 282 across and 480 - 399 = 81 down. The area's near edge has
    // the last word: 320 - 358 = -38 becomes 0, so an oversized window keeps its top left corner
    // visible. With an offset area the edge counts from its start: 40 + 600 - 399 = 241.
    const TPlace Got = controls::PlaceOnScreen({367, 321}, {358, 399}, GetParam().Available);
    EXPECT_EQ(Got.X, GetParam().Expected.X);
    EXPECT_EQ(Got.Y, GetParam().Expected.Y);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPlacementTest, testing::ValuesIn(Cases),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace
