// The spin control's arrows: what each press, movement, release, timeout and cancel asks for.
#include "SpinArrows.h"

#include "ManualRepeatTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using controls::TSpinArrow;
using controls::TSpinArrows;

// Timeout goes through the clock and so reaches Tick only while the clock runs; LateTimeout calls
// Tick directly, whatever the clock's state.
enum class TInputKind { Press, Track, Release, Timeout, LateTimeout, Cancel };

struct TStep {
    TInputKind Kind;
    TSpinArrow Arrow = TSpinArrow::None; // Press, Track, Release: the arrow under the pointer
    bool LeftHeld = true;                // Timeout, LateTimeout
    // What the step must bring about.
    std::int32_t Step = 0;
    // Expected only when the arrow shown pressed changes, so a repeat that steps without changing
    // the picture leaves it false.
    bool Repaint = false;
    // Also stands for whether an arrow is held, since the test expects the clock to run exactly as
    // long as a hold lasts.
    bool ClockRunning = false;
    // The period the clock was started with at this step; 0 when it was not started.
    std::int32_t Started = 0;
    // None while the pointer is off the held arrow, even though the hold goes on.
    TSpinArrow ShownPressed = TSpinArrow::None;
};

constexpr auto Up = TSpinArrow::Up;
constexpr auto Down = TSpinArrow::Down;
constexpr auto Off = TSpinArrow::None;
// Milliseconds from the press to the first timeout; Every is the period after that.
constexpr std::int32_t First = 400;
constexpr std::int32_t Every = 100;
constexpr bool Repaint = true;
constexpr bool Running = true;

// A press expects a step of 0: the value changes at a timeout or at the release, not when the
// button goes down.
TStep Press(TSpinArrow Under, bool R, bool Run, std::int32_t Started, TSpinArrow Shown) {
    return {TInputKind::Press, Under, true, 0, R, Run, Started, Shown};
}
TStep Track(TSpinArrow Under, bool R, bool Run, TSpinArrow Shown) {
    return {TInputKind::Track, Under, true, 0, R, Run, 0, Shown};
}
// Whatever lies under the pointer, a release leaves the clock stopped and no arrow shown pressed.
TStep Release(TSpinArrow Under, std::int32_t Step, bool R) {
    return {TInputKind::Release, Under, false, Step, R, false, 0, Off};
}
// One period of the clock ends, if it runs.
TStep Timeout(bool LeftHeld, std::int32_t Step, bool R, bool Run, std::int32_t Started,
              TSpinArrow Shown) {
    return {TInputKind::Timeout, Off, LeftHeld, Step, R, Run, Started, Shown};
}
// A timeout that was already on its way when the clock stopped.
TStep LateTimeout() {
    return {TInputKind::LateTimeout, Off, true, 0, false, false, 0, Off};
}
TStep Cancel(bool R) {
    return {TInputKind::Cancel, Off, true, 0, R, false, 0, Off};
}

struct TSequence {
    std::string Name;
    std::vector<TStep> Steps;
};

void PrintTo(const TSequence& Sequence, std::ostream* Out) {
    *Out << Sequence.Name;
}

// A hold of the up arrow with one repeat behind it, then the hold ends by Cause.
TSequence HoldEndedBy(std::string Cause) {
    // The steps after the cancel prove that nothing of the hold remains: the stopped clock
    // delivers no timeout, a direct Tick steps nothing, and a release over the same arrow gives 0
    // instead of 1. Cause ends up in the test's name, so it must be letters, digits or
    // underscores.
    return {"HoldEndsWithoutAStepWhen" + std::move(Cause),
            {Press(Up, Repaint, Running, First, Up), Timeout(true, 1, false, Running, Every, Up),
             Cancel(Repaint), Timeout(true, 0, false, false, 0, Off), LateTimeout(),
             Release(Up, 0, false)}};
}

// Three rules are easy to miss here. The first timeout switches the clock from 400 to 100 even
// when the pointer is off the arrow and the step is 0; later timeouts do not start it again. A
// release is judged by the arrow passed with it, not by the last Track: after Track(Off),
// Release(Up) still steps by 1. A second press during a hold neither changes the held arrow nor
// restarts the clock.
const std::vector<TSequence> Sequences = {
    {"ClickUpStepsAtTheRelease", {Press(Up, Repaint, Running, First, Up), Release(Up, 1, Repaint)}},
    {"ClickDownStepsAtTheRelease",
     {Press(Down, Repaint, Running, First, Down), Release(Down, -1, Repaint)}},
    {"PressBesideTheArrowsHoldsNothing",
     {Press(Off, false, false, 0, Off), Track(Up, false, false, Off), Release(Up, 0, false)}},
    {"ReleaseOnTheOtherArrowDoesNotStep",
     {Press(Up, Repaint, Running, First, Up), Track(Down, Repaint, Running, Off),
      Release(Down, 0, Repaint)}},
    {"ReleaseOffTheArrowsDoesNotStep",
     {Press(Down, Repaint, Running, First, Down), Track(Off, Repaint, Running, Off),
      Release(Off, 0, Repaint)}},
    {"HeldArrowRepeatsAfterTheFirstDelayThenEveryInterval",
     {Press(Up, Repaint, Running, First, Up), Timeout(true, 1, false, Running, Every, Up),
      Timeout(true, 1, false, Running, 0, Up), Timeout(true, 1, false, Running, 0, Up),
      Release(Up, 1, Repaint)}},
    {"PointerOffTheArrowPausesTheRepeatButNotTheClock",
     {Press(Down, Repaint, Running, First, Down), Track(Off, Repaint, Running, Off),
      Timeout(true, 0, false, Running, Every, Off), Timeout(true, 0, false, Running, 0, Off),
      Track(Down, Repaint, Running, Down), Timeout(true, -1, false, Running, 0, Down),
      Release(Off, 0, Repaint)}},
    {"MovingWithoutCrossingTheArrowsEdgeRepaintsNothing",
     {Press(Up, Repaint, Running, First, Up), Track(Up, false, Running, Up),
      Track(Down, Repaint, Running, Off), Track(Off, false, Running, Off),
      Release(Up, 1, Repaint)}},
    {"SecondPressWhileHeldChangesNothing",
     {Press(Up, Repaint, Running, First, Up), Press(Down, false, Running, 0, Up),
      Release(Up, 1, Repaint)}},
    {"TimeoutWithTheLeftButtonUpEndsTheHold",
     {Press(Down, Repaint, Running, First, Down), Timeout(false, 0, Repaint, false, 0, Off),
      Release(Down, 0, false)}},
    {"FirstTimeoutOffTheArrowStillSwitchesToTheInterval",
     {Press(Up, Repaint, Running, First, Up), Track(Off, Repaint, Running, Off),
      Timeout(true, 0, false, Running, Every, Off), Track(Up, Repaint, Running, Up),
      Timeout(true, 1, false, Running, 0, Up), Release(Up, 1, Repaint)}},
    {"NothingHeldNothingToCancelOrTrack",
     {Cancel(false), Track(Up, false, false, Off), LateTimeout(), Release(Up, 0, false)}},
    HoldEndedBy("Hidden"),
    HoldEndedBy("Disabled"),
    HoldEndedBy("FocusLost"),
    HoldEndedBy("WindowDeactivatedItself"),
    HoldEndedBy("MouseGrabLost"),
};

class SpinArrowsTest : public testing::TestWithParam<TSequence> {};

TEST_P(SpinArrowsTest, AnswersEachInputAsTheArrowsWereDesigned) {
    // Declared before Arrows, which is given its address, so that it is destroyed after it.
    TManualRepeatTimer Clock;
    TSpinArrows Arrows;
    Arrows.SetClock(&Clock);
    const std::vector<TStep>& Steps = GetParam().Steps;
    for (std::size_t k = 0; k < Steps.size(); ++k) {
        const TStep& S = Steps[k];
        const std::size_t StartsBefore = Clock.Requested.size();
        // New for each step, so a Timeout on a stopped clock leaves the default answer, which must
        // read as no step and no repaint.
        TSpinArrows::TAnswer Answer;
        switch (S.Kind) {
        case TInputKind::Press:
            Answer = Arrows.Press(S.Arrow);
            break;
        case TInputKind::Track:
            Answer = Arrows.Track(S.Arrow);
            break;
        case TInputKind::Release:
            Answer = Arrows.Release(S.Arrow);
            break;
        case TInputKind::Timeout:
            // Set again before each Fire because it captures this step's locals by reference; a
            // handler left from an earlier step would refer to variables that are gone.
            Clock.OnTimeout = [&] { Answer = Arrows.Tick(S.LeftHeld); };
            Clock.Fire();
            break;
        case TInputKind::LateTimeout:
            Answer = Arrows.Tick(S.LeftHeld);
            break;
        case TInputKind::Cancel:
            Answer = Arrows.Cancel();
            break;
        }
        EXPECT_EQ(Answer.Step, S.Step) << "step " << k;
        EXPECT_EQ(Answer.Repaint, S.Repaint) << "step " << k;
        EXPECT_EQ(Clock.Running, S.ClockRunning) << "step " << k;
        // Start appends to Requested, so growth during the step means the clock was started, and
        // the last entry is its period.
        const std::int32_t Started =
            Clock.Requested.size() > StartsBefore ? Clock.Requested.back() : 0;
        // Comparing the count as well catches a clock started twice in one step, which the last
        // period alone would hide.
        EXPECT_EQ(Clock.Requested.size() - StartsBefore, Started != 0 ? 1u : 0u) << "step " << k;
        EXPECT_EQ(Started, S.Started) << "step " << k;
        EXPECT_EQ(Arrows.ShownPressed(), S.ShownPressed) << "step " << k;
        // Ties hold and clock together: a clock running with nothing held, or a hold without a
        // clock, fails here.
        EXPECT_EQ(Arrows.Held() != TSpinArrow::None, S.ClockRunning) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, SpinArrowsTest, testing::ValuesIn(Sequences),
                         [](const testing::TestParamInfo<TSequence>& Info) {
                             return Info.param.Name;
                         });

// A new clock takes over a hold where the old one was: the period it was waiting for, the
// repeat after it.
TEST(SpinArrowsClock, NewClockGoesOnWithTheHoldInProgress) {
    TManualRepeatTimer Old;
    TManualRepeatTimer New;
    TSpinArrows Arrows;
    Arrows.SetClock(&Old);
    Arrows.Press(Up);
    Arrows.SetClock(&New);
    // No timeout has come yet, so the new clock is started with the first delay of 400, the whole
    // period and not a remainder.
    EXPECT_EQ(New.Requested, std::vector<int>{First});
    // This first tick moves the hold on to the repeat period, which is why the third clock below
    // is started with 100 rather than 400.
    EXPECT_EQ(Arrows.Tick(true).Step, 1);
    TManualRepeatTimer Third;
    Arrows.SetClock(&Third);
    EXPECT_EQ(Third.Requested, std::vector<int>{Every});
    Arrows.Cancel();
    EXPECT_FALSE(Third.Running);
    EXPECT_TRUE(Old.Running) << "a clock handed back is the control's to stop";
}

TEST(SpinArrowsClock, NewClockWithoutAHoldStaysStill) {
    TManualRepeatTimer Clock;
    TSpinArrows Arrows;
    Arrows.SetClock(&Clock);
    // Handing over a clock must not start it by itself; that waits for a press.
    EXPECT_TRUE(Clock.Requested.empty());
    EXPECT_FALSE(Clock.Running);
}

} // namespace
