/*
 * Checks the press, track, timeout and release logic of TArrowHold without a window or a real
 * timer. The fixture replaces the clock and step callbacks with recorders, and the tests play the
 * timer by calling Timeout themselves, its argument telling whether the button is still down. Each
 * test runs once for either arrow.
 */
#include "ArrowHold.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TArrow = TArrowHold::TArrow;

// A hold with its clock and its steps recorded, for either arrow.
class ArrowHoldSequence : public testing::TestWithParam<TArrow> {
  protected:
    // The callbacks capture the fixture, which owns Hold, so they stay valid as long as Hold can
    // call them.
    void SetUp() override {
        Hold.StartClock = [this](int Milliseconds) {
            Started.push_back(Milliseconds);
            ClockRunning = true;
        };
        Hold.StopClock = [this] { ClockRunning = false; };
        Hold.OnStep = [this](TArrow Arrow) { Steps.push_back(Arrow); };
    }

    TArrow Arrow() const { return GetParam(); }
    TArrow Other() const { return Arrow() == TArrow::Up ? TArrow::Down : TArrow::Up; }
    // Comparing with this checks both the number of steps and their arrow: StepsOf(2) for Up is
    // {Up, Up}.
    std::vector<TArrow> StepsOf(std::size_t Count) const {
        return std::vector<TArrow>(Count, Arrow());
    }

    TArrowHold Hold;
    std::vector<int> Started;
    bool ClockRunning = false;
    std::vector<TArrow> Steps;
};

TEST_P(ArrowHoldSequence, ClickStepsOnceAtTheReleaseOverTheArrow) {
    Hold.Press(Arrow());
    EXPECT_TRUE(Steps.empty()) << "the press stepped";
    EXPECT_EQ(Started, std::vector<int>{TArrowHold::FirstRepeatDelay});
    EXPECT_TRUE(Hold.ShowsPressed(Arrow()));
    Hold.Release(Arrow());
    EXPECT_EQ(Steps, StepsOf(1));
    EXPECT_FALSE(ClockRunning);
    EXPECT_EQ(Hold.Pressed(), TArrow::None);
}

TEST_P(ArrowHoldSequence, ReleaseAwayFromThePressedArrowEndsTheHoldWithoutAStep) {
    // The second round presses the same Hold again, so it also shows that an abandoned hold leaves
    // it ready for a new press.
    for (const TArrow Under : {Other(), TArrow::None}) {
        Hold.Press(Arrow());
        Hold.Track(Under);
        EXPECT_FALSE(Hold.ShowsPressed(Arrow()));
        Hold.Release(Under);
        EXPECT_TRUE(Steps.empty());
        EXPECT_FALSE(ClockRunning);
        EXPECT_EQ(Hold.Pressed(), TArrow::None);
    }
}

TEST_P(ArrowHoldSequence, HeldArrowRepeatsAfterTheFirstDelayThenEveryInterval) {
    Hold.Press(Arrow());
    Hold.Timeout(true);
    EXPECT_EQ(Steps, StepsOf(1));
    // The first timeout both steps and swaps the first delay for the interval; later timeouts step
    // without starting the clock again, so three timeouts leave two starts.
    EXPECT_EQ(Started,
              (std::vector<int>{TArrowHold::FirstRepeatDelay, TArrowHold::RepeatInterval}));
    Hold.Timeout(true);
    Hold.Timeout(true);
    EXPECT_EQ(Steps, StepsOf(3));
    EXPECT_EQ(Started.size(), 2u) << "the interval clock was restarted";
    // The last step comes at the release over the arrow.
    Hold.Release(Arrow());
    EXPECT_EQ(Steps, StepsOf(4));
    EXPECT_FALSE(ClockRunning);
}

TEST_P(ArrowHoldSequence, PointerOffTheArrowPausesTheRepeatButNotItsClock) {
    Hold.Press(Arrow());
    Hold.Track(Other());
    // This timeout comes with the pointer off the arrow: no step, yet the clock still moves on to
    // the interval. Once the pointer is back, the next timeout steps without a new press.
    Hold.Timeout(true);
    EXPECT_TRUE(Steps.empty());
    EXPECT_EQ(Started.back(), TArrowHold::RepeatInterval);
    EXPECT_TRUE(ClockRunning);
    Hold.Track(Arrow());
    Hold.Timeout(true);
    EXPECT_EQ(Steps, StepsOf(1));
}

TEST_P(ArrowHoldSequence, RepeatThatFindsTheButtonUpEndsTheHold) {
    Hold.Press(Arrow());
    Hold.Timeout(false);
    EXPECT_TRUE(Steps.empty());
    EXPECT_FALSE(ClockRunning);
    // The release that the control never saw comes to nothing afterwards.
    Hold.Release(Arrow());
    EXPECT_TRUE(Steps.empty());
}

TEST_P(ArrowHoldSequence, CancelEndsTheHoldWithoutAStep) {
    Hold.Press(Arrow());
    Hold.Timeout(true);
    Hold.Cancel();
    EXPECT_FALSE(ClockRunning);
    // A timeout or release arriving after the cancel must find no hold, so the count stays at the
    // one step made before it.
    Hold.Timeout(true);
    Hold.Release(Arrow());
    EXPECT_EQ(Steps, StepsOf(1)) << "only the repeat before the cancel stepped";
}

TEST_P(ArrowHoldSequence, PressDuringAHoldOrBesideTheArrowsHoldsNothingNew) {
    Hold.Press(TArrow::None);
    EXPECT_EQ(Hold.Pressed(), TArrow::None);
    EXPECT_TRUE(Started.empty());
    Hold.Release(Arrow());
    EXPECT_TRUE(Steps.empty()) << "a release with no press on an arrow stepped";

    Hold.Press(Arrow());
    // The second press must neither take over the hold nor restart the clock. The release over the
    // other arrow then counts as away from the held one and steps nothing.
    Hold.Press(Other());
    EXPECT_EQ(Hold.Pressed(), Arrow());
    EXPECT_EQ(Started.size(), 1u);
    Hold.Release(Other());
    EXPECT_TRUE(Steps.empty());
}

// The name function ends the test names in Up or Down, where GoogleTest would otherwise use the
// index of the parameter.
INSTANTIATE_TEST_SUITE_P(BothArrows, ArrowHoldSequence, testing::Values(TArrow::Up, TArrow::Down),
                         [](const testing::TestParamInfo<TArrow>& Info) {
                             return Info.param == TArrow::Up ? "Up" : "Down";
                         });

} // namespace
