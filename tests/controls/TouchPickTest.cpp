#include "TouchPick.h"

#include "Interaction.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using plot::TPoint;

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

struct TTouchCase {
    std::string Name;
    std::array<TPoint, 4> Handles;
    TPoint Touch;
    // What a touch press picks, and what the mouse's circle alone picks at the same point.
    std::int32_t TouchPicks;
    std::int32_t MousePicks;
};

void PrintTo(const TTouchCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

constexpr std::array<TPoint, 4> Apart{{{100, 100}, {200, 100}, {100, 200}, {200, 200}}};

const std::vector<TTouchCase> Cases = {
    {"OnTheCentre", Apart, {200, 100}, 1, 1},
    {"InsideTheCircle", Apart, {104, 202}, 2, 2},
    {"JustOutsideTheCircleOnAnAxis", Apart, {205, 200}, 3, -1},
    {"JustOutsideTheCircleOnADiagonal", Apart, {103, 104}, 0, -1},
    {"LastPixelInReach", Apart, {121, 100}, 0, -1},
    {"ReachIsStrictOnAnAxis", Apart, {122, 100}, -1, -1},
    {"ReachIsRoundNotSquare", Apart, {116, 116}, -1, -1},
    {"InsideTheRoundReach", Apart, {115, 115}, 0, -1},
    {"BeyondReachAbove", Apart, {100, 70}, -1, -1},
    {"NearestOfTwoInReach", {{{100, 100}, {130, 100}, {500, 500}, {600, 600}}}, {118, 100}, 1, -1},
    {"TieGoesToTheLowerIndex",
     {{{100, 100}, {130, 100}, {500, 500}, {600, 600}}},
     {115, 100},
     0,
     -1},
    {"TieBetweenHigherIndices", {{{0, 0}, {500, 500}, {100, 100}, {140, 100}}}, {120, 100}, 2, -1},
    // The circle's rule comes first: the lower index whose circle holds the point, though another
    // centre is nearer.
    {"CircleBeforeNearerCentre", {{{0, 0}, {0, 100}, {104, 100}, {100, 101}}}, {101, 100}, 2, 2},
    {"FarAwayWrapsNothing",
     {{{Min32, Min32}, {Max32, Max32}, {Min32, Max32}, {Max32, Min32}}},
     {0, 0},
     -1,
     -1},
    {"FarCornerInReach",
     {{{Min32, Min32}, {Max32, Max32}, {Min32, Max32}, {Max32, Min32}}},
     {Max32 - 10, Max32 - 10},
     1,
     -1},
    // 65,536 pixels away squares to nothing in 32 bits; it must stay out of reach.
    {"SixtyFiveThousandAwayIsFar",
     {{{65536, 0}, {0, 65536}, {65536, 65536}, {-65536, 0}}},
     {0, 0},
     -1,
     -1},
};

class TouchPick : public testing::TestWithParam<TTouchCase> {};

TEST_P(TouchPick, PicksTheCircleFirstThenTheNearestCentreInReach) {
    const TTouchCase& Case = GetParam();
    plot::TPlotState S;
    plot::ApplyDefaults(S, plot::StartGridCount, plot::StartGridCount);
    S.Handles = Case.Handles;

    controls::HandleTouchDown(S, Case.Touch.X, Case.Touch.Y);
    EXPECT_EQ(S.DragIndex, Case.TouchPicks);
    EXPECT_EQ(S.MousePos, Case.Touch);

    plot::HandleMouseDown(S, Case.Touch.X, Case.Touch.Y);
    EXPECT_EQ(S.DragIndex, Case.MousePicks);
}

INSTANTIATE_TEST_SUITE_P(Rows, TouchPick, testing::ValuesIn(Cases),
                         [](const auto& Info) { return Info.param.Name; });

TEST(TouchPickReach, NearestHandleInReachIgnoresTheCircles) {
    // Inside handle 2's circle, yet handle 3's centre is nearer: the fallback alone takes 3.
    const std::array<TPoint, 4> Handles{{{0, 0}, {0, 100}, {104, 100}, {100, 101}}};
    EXPECT_EQ(controls::NearestHandleInReach(Handles, {101, 100}), 3);
}

} // namespace
