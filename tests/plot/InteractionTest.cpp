/*
 * Drives the plot's mouse and grid handlers against a recording host and checks the state they
 * leave. The fixture gives each test a TPlotState with the default handles; a press stores the
 * pointer and the picked index in it, a move stores the pointer and reports a cursor, and a
 * release moves the picked handle and asks for a repaint. The tests read the outcome from the
 * state and from the host's records, so a press has to come before the release that is meant to
 * move something.
 */
#include "Interaction.h"
#include "PlotState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using plot::TCursor;
using plot::TPlotState;
using plot::TPoint;

// Records requests instead of acting on them, so a test can check their number and also that none
// was made.
class FakeHost final : public plot::TPlotHost {
  public:
    void SetCursor(TCursor Cursor) override { Cursors.push_back(Cursor); }
    void PaintNow() override { ++Paints; }

    std::vector<TCursor> Cursors;
    int Paints = 0;
};

class Interaction : public testing::Test {
  protected:
    // The literal coordinates in the tests rely on these defaults: handles at (100,200), (20,300),
    // (300,200) and (100,20), with radius 5. GridChange relies on the 20 for the axis it has not
    // changed yet.
    Interaction() { plot::ApplyDefaults(S, 20, 20); }

    void Press(std::int32_t X, std::int32_t Y) { plot::HandleMouseDown(S, X, Y); }
    void Move(std::int32_t X, std::int32_t Y) { plot::HandleMouseMove(S, Host, X, Y); }
    void Release(std::int32_t X, std::int32_t Y) { plot::HandleMouseUp(S, Host, X, Y); }
    TCursor CursorAt(std::int32_t X, std::int32_t Y) {
        Move(X, Y);
        // back() needs a recorded cursor, so this holds only while every move reports one.
        return Host.Cursors.back();
    }

    TPlotState S;
    FakeHost Host;
};

struct PickCase {
    const char* Name;
    TPoint Offset;
    bool Hit;
};

// GoogleTest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const PickCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class NearHandleTest : public Interaction, public testing::WithParamInterface<PickCase> {};

// The squared distance must stay below 25: (4,2) gives 20 and hits, while (3,4) gives exactly 25
// and misses.
TEST_P(NearHandleTest, HitsStrictlyInsideTheRadius) {
    const PickCase& C = GetParam();
    for (std::int32_t k = 0; k < 4; ++k) {
        const TPoint H = S.Handles[k];
        S.MousePos = {H.X + C.Offset.X, H.Y + C.Offset.Y};
        EXPECT_EQ(plot::NearHandle(S, H, 5.0), C.Hit) << "handle " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, NearHandleTest,
                         testing::ValuesIn(std::vector<PickCase>{
                             {"Centre", {0, 0}, true},
                             {"Right4Down2", {4, 2}, true},
                             {"Left4Down2", {-4, 2}, true},
                             {"Right3Down4", {3, 4}, false},
                             {"Right4Down3", {4, 3}, false},
                             {"Right5", {5, 0}, false},
                             {"Up4Left2", {-2, -4}, true},
                         }),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Interaction, NearHandleDoesNotWrapFarPointers) {
    // 65536^2 is 2^32: a 32-bit square would wrap to 0 and count as a hit.
    const TPoint H{0, 0};
    // 46341 squared is 2147488281, just above the signed 32-bit maximum of 2147483647, so there a
    // single 32-bit square would already turn negative.
    for (const TPoint M : {TPoint{65536, 0}, TPoint{0, 65536}, TPoint{65536, 65536},
                           TPoint{-65536, 0}, TPoint{46341, 46341}}) {
        S.MousePos = M;
        EXPECT_FALSE(plot::NearHandle(S, H, 5.0)) << M.X << "," << M.Y;
    }
    // Differences beyond 32 bits do not wrap onto the handle either.
    S.MousePos = {std::numeric_limits<std::int32_t>::max(), 0};
    // The true difference is 4294967294; in 32 bits it would wrap to -2, whose square of 4 would
    // count as a hit.
    EXPECT_FALSE(plot::NearHandle(S, {std::numeric_limits<std::int32_t>::min() + 1, 0}, 5.0));
    S.MousePos = {std::numeric_limits<std::int32_t>::min(), 2};
    // At the very limit a near handle must still be hit: the offset (-3,2) gives 13, below 25.
    EXPECT_TRUE(plot::NearHandle(S, {std::numeric_limits<std::int32_t>::min() + 3, 0}, 5.0));
}

TEST_F(Interaction, PressPicksTheLowestNumberedHandleWithinReach) {
    // Stack handles so that several circles hold the same point.
    S.Handles = {TPoint{50, 50}, TPoint{52, 50}, TPoint{54, 50}, TPoint{56, 50}};
    // At x = 55 handle 0 is exactly 5 away and misses, while handles 1, 2 and 3 are all within
    // reach, so the lowest of these, 1, wins.
    const std::vector<std::pair<TPoint, std::int32_t>> Cases{
        {{51, 50}, 0}, {{55, 50}, 1}, {{58, 50}, 2}, {{60, 50}, 3}, {{70, 50}, -1}};
    for (const auto& [P, Expected] : Cases) {
        Press(P.X, P.Y);
        EXPECT_EQ(S.DragIndex, Expected) << P.X;
        EXPECT_EQ(S.MousePos, P);
    }
    EXPECT_EQ(Host.Paints, 0);
    EXPECT_TRUE(Host.Cursors.empty());
}

TEST_F(Interaction, PickOrderFollowsTheHandleIndex) {
    for (std::int32_t k = 0; k < 4; ++k) {
        Press(S.Handles[k].X, S.Handles[k].Y);
        EXPECT_EQ(S.DragIndex, k);
    }
}

TEST_F(Interaction, ReleaseMovesThePickedCentreToTheReleasePointAndRedraws) {
    const TPoint Z = S.Handles[3];
    // The grab point is off centre on purpose: the release puts the centre at the pointer, so the
    // grab offset is not kept and (100,20) becomes (104,22).
    Press(Z.X + 4, Z.Y + 2);
    Move(200, 150);
    EXPECT_EQ(S.Handles[3], Z) << "a drag moves nothing until the release";
    EXPECT_EQ(Host.Paints, 0);
    Release(Z.X + 4, Z.Y + 2);
    EXPECT_EQ(S.Handles[3], (TPoint{Z.X + 4, Z.Y + 2}));
    EXPECT_EQ(Host.Paints, 1);
    EXPECT_EQ(S.DragIndex, 3) << "the pick lasts until the next press";
    EXPECT_EQ(S.MousePos, (TPoint{200, 150})) << "the release does not store its position";
}

TEST_F(Interaction, ReleaseAtTheCentreLeavesTheHandleAndStillRedraws) {
    const auto Before = S.Handles;
    Press(300, 200);
    Release(300, 200);
    EXPECT_EQ(S.Handles, Before);
    EXPECT_EQ(Host.Paints, 1);
}

TEST_F(Interaction, MissedPressMovesNothingOnRelease) {
    const auto Before = S.Handles;
    for (const TPoint Offset : {TPoint{3, 4}, TPoint{4, 3}, TPoint{5, 0}}) {
        Press(300 + Offset.X, 200 + Offset.Y);
        // A miss writes -1, so an earlier pick cannot survive into the next release.
        EXPECT_EQ(S.DragIndex, -1);
        Release(10, 10);
        EXPECT_EQ(S.Handles, Before);
    }
    EXPECT_EQ(Host.Paints, 3);
}

TEST_F(Interaction, ReleaseWithoutAnyPressMovesNothing) {
    const auto Before = S.Handles;
    // DragIndex still has its initial -1 here, since ApplyDefaults does not touch it.
    Release(7, 8);
    EXPECT_EQ(S.Handles, Before);
    EXPECT_EQ(Host.Paints, 1);
}

TEST_F(Interaction, ReleaseOutsideTheFieldStoresNegativeCoordinates) {
    Press(100, 20);
    Release(100, -20);
    EXPECT_EQ(S.Handles[3], (TPoint{100, -20}));
    // Only a point strictly within 5 pixels picks it again.
    Press(100, 0);
    EXPECT_EQ(S.DragIndex, -1);
    // (100,-16) is 4 from the moved centre, while the (100,0) tried before is 20 away.
    Press(100, -16);
    EXPECT_EQ(S.DragIndex, 3);
}

TEST_F(Interaction, DoubleClickEndsAtTheSecondRelease) {
    Press(20, 300);
    Release(24, 302);
    // The second press hits the centre that the first release has just set, so handle 1 is picked
    // again and moved on.
    Press(24, 302);
    Release(27, 305);
    EXPECT_EQ(S.Handles[1], (TPoint{27, 305}));
    EXPECT_EQ(Host.Paints, 2);
}

TEST_F(Interaction, HandleDroppedOnALowerOneCannotBePickedUntilThatMoves) {
    Press(300, 200);
    Release(100, 200); // Y-axis end onto the origin
    Press(100, 200);
    EXPECT_EQ(S.DragIndex, 0);
}

TEST_F(Interaction, HoverShowsTheHandOverAHandleAndTheArrowElsewhere) {
    EXPECT_EQ(CursorAt(100, 200), plot::crHandPoint);
    EXPECT_EQ(CursorAt(104, 202), plot::crHandPoint);
    // Exactly 5 from the centre counts as outside, the same strict rule as for a press.
    EXPECT_EQ(CursorAt(105, 200), plot::crDefault);
    EXPECT_EQ(CursorAt(22, 298), plot::crHandPoint);
    EXPECT_EQ(CursorAt(-50, -50), plot::crDefault);
    EXPECT_EQ(Host.Paints, 0);
}

TEST_F(Interaction, HoverDuringADragKeepsThePick) {
    Press(100, 20);
    // The pointer is over handle 2 while handle 3 is being dragged; the cursor follows the hover
    // and the pick stays.
    EXPECT_EQ(CursorAt(300, 200), plot::crHandPoint);
    EXPECT_EQ(S.DragIndex, 3);
    EXPECT_EQ(S.MousePos, (TPoint{300, 200}));
}

struct GridCase {
    std::int32_t Value;
    std::uint16_t Stored;
};

class GridChange : public Interaction, public testing::WithParamInterface<GridCase> {};

TEST_P(GridChange, StoresTheCountBroughtInto1To50AndRedraws) {
    const GridCase& C = GetParam();
    plot::HandleGridChange(S, Host, plot::TGridAxis::X, C.Value);
    EXPECT_EQ(S.NX, C.Stored);
    // Changing one axis must leave the other alone, hence the check between the two calls.
    EXPECT_EQ(S.NY, 20);
    plot::HandleGridChange(S, Host, plot::TGridAxis::Y, C.Value);
    EXPECT_EQ(S.NY, C.Stored);
    EXPECT_EQ(Host.Paints, 2);
}

void PrintTo(const GridCase& C, std::ostream* Out) {
    *Out << C.Value << " -> " << C.Stored;
}

// The value is clamped before it is narrowed to 16 bits: 65541 gives 50, where narrowing first
// would give 5.
INSTANTIATE_TEST_SUITE_P(Values, GridChange,
                         testing::ValuesIn(std::vector<GridCase>{
                             {0, 1},
                             {1, 1},
                             {21, 21},
                             {50, 50},
                             {51, 50},
                             {-7, 1},
                             {65536 + 5, 50},
                             {std::numeric_limits<std::int32_t>::min(), 1},
                             {std::numeric_limits<std::int32_t>::max(), 50},
                         }));

} // namespace
