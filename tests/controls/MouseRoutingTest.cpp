/*
 * Feeds scripted mouse events to the routing and checks, step by step, which event the field is to
 * receive. Small helpers build the steps and fill in the action and, where it follows from the
 * event, the left button's state, so a row in the table spells out little more than button,
 * position and expected result. The parameterised test plays each row on a routing object of its
 * own, because an answer depends on the steps before it. The hold tests at the end also read the
 * hold directly and take it away from outside, which a row cannot express.
 */
#include "MouseRouting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using controls::TMouseButton;
using controls::TMouseRouting;
using TAction = TMouseRouting::TAction;
using TFieldEvent = TMouseRouting::TFieldEvent;

constexpr auto L = TMouseButton::mbLeft;
constexpr auto R = TMouseButton::mbRight;
constexpr auto M = TMouseButton::mbMiddle;
// Names for the OverField argument, so that a row reads as a position and not as a bare true or
// false.
constexpr bool Over = true;
constexpr bool Off = false;

// One event and the answer it must get. LeftHeld is the left button's state reported with the
// event, not the state of Button: a right press normally carries false, and a left release carries
// false because the button is already up.
struct TStep {
    TAction Action;
    TMouseButton Button;
    bool LeftHeld;
    bool OverField;
    TFieldEvent Expected;
};

// A left press reports the left button as held already, a press of another button as not held. For
// a second button pressed during a left drag, use PressWithLeftHeld.
TStep Press(TMouseButton B, bool OverField, TFieldEvent Expected) {
    return {TAction::Press, B, B == L, OverField, Expected};
}
TStep PressWithLeftHeld(TMouseButton B, bool OverField, TFieldEvent Expected) {
    return {TAction::Press, B, true, OverField, Expected};
}
TStep DoubleClick(TMouseButton B, bool OverField, TFieldEvent Expected) {
    return {TAction::DoubleClick, B, B == L, OverField, Expected};
}
TStep Release(TMouseButton B, bool OverField, TFieldEvent Expected) {
    return {TAction::Release, B, false, OverField, Expected};
}
TStep ReleaseWithLeftHeld(TMouseButton B, bool OverField, TFieldEvent Expected) {
    return {TAction::Release, B, true, OverField, Expected};
}
// A movement belongs to no button; L only fills the member, so no row tries a movement with
// another one.
TStep Move(bool LeftHeld, bool OverField, TFieldEvent Expected) {
    return {TAction::Move, L, LeftHeld, OverField, Expected};
}

// Name becomes part of the test's name, so it must be unique in the table and hold only characters
// that GoogleTest allows there: no spaces or dashes.
struct TSequence {
    std::string Name;
    std::vector<TStep> Steps;
};

constexpr auto None = TFieldEvent::None;
constexpr auto Down = TFieldEvent::MouseDown;
constexpr auto Up = TFieldEvent::MouseUp;
constexpr auto Moved = TFieldEvent::MouseMove;

// The position alone does not decide the answer. In the second row a left press over the field
// gives MouseDown, the movement off it still gives MouseMove, the release off it gives MouseUp,
// and the next movement at the same place gives None. In the last row the release never arrives:
// the movement reporting the left button as up ends the hold by itself.
const std::vector<TSequence> Sequences = {
    {"HoverOverFieldOnly", {Move(false, Over, Moved), Move(false, Off, None)}},
    {"LeftPressHoldsTheMouseUntilItsRelease",
     {Press(L, Over, Down), Move(true, Off, Moved), Release(L, Off, Up), Move(false, Off, None)}},
    {"RightPressHoldsNothing",
     {Press(R, Over, Down), Move(false, Off, None), Move(false, Over, Moved),
      Release(R, Off, None)}},
    {"MiddlePressHoldsNothing",
     {Press(M, Over, Down), Move(false, Off, None), Release(M, Off, None)}},
    {"RightReleaseOverFieldAfterPressElsewhere", {Press(R, Off, None), Release(R, Over, Up)}},
    {"MiddleReleaseOverFieldAfterPressElsewhere", {Press(M, Off, None), Release(M, Over, Up)}},
    {"LeftPressElsewhereHoldsForThatControl",
     {Press(L, Off, None), Move(true, Over, None), Release(L, Over, None),
      Move(false, Over, Moved)}},
    {"OtherButtonsWhileTheFieldHoldsTheMouse",
     {Press(L, Over, Down), PressWithLeftHeld(R, Off, Down), ReleaseWithLeftHeld(R, Off, Up),
      Release(L, Off, Up), Release(R, Off, None)}},
    {"RightReleaseDoesNotEndTheLeftHold",
     {Press(L, Over, Down), PressWithLeftHeld(R, Over, Down), ReleaseWithLeftHeld(R, Over, Up),
      Move(true, Off, Moved)}},
    {"SecondPressOfADoubleClick",
     {Press(L, Over, Down), Release(L, Over, Up), DoubleClick(L, Over, Down),
      Move(true, Off, Moved), Release(L, Off, Up)}},
    {"DoubleClickOutsideTheField", {DoubleClick(R, Off, None), Release(R, Off, None)}},
    {"LostLeftReleaseEndsTheHold",
     {Press(L, Over, Down), Move(false, Off, None), Release(R, Off, None)}},
};

// Test listings show the sequence's name rather than its bytes.
void PrintTo(const TSequence& Sequence, std::ostream* Out) {
    *Out << Sequence.Name;
}

class MouseRoutingTest : public testing::TestWithParam<TSequence> {};

TEST_P(MouseRoutingTest, RaisesOnTheFieldWhatTheDesignedPlatformWould) {
    TMouseRouting Routing;
    const std::vector<TStep>& Steps = GetParam().Steps;
    for (std::size_t k = 0; k < Steps.size(); ++k) {
        const TStep& S = Steps[k];
        const TFieldEvent Got = Routing.Route({S.Action, S.Button, S.LeftHeld, S.OverField});
        // A mismatch does not stop the sequence. Later steps build on the same state, so the first
        // step reported is the one to look at.
        EXPECT_EQ(Got, S.Expected) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, MouseRoutingTest, testing::ValuesIn(Sequences),
                         [](const testing::TestParamInfo<TSequence>& Info) {
                             return Info.param.Name;
                         });

// The right button is never released here, so the left press must take the hold even after another
// button's press. The final release lies off the field and must still end it.
TEST(MouseRoutingHold, OnlyALeftPressOverTheFieldHoldsIt) {
    TMouseRouting Routing;
    Routing.Route({TAction::Press, R, false, true});
    EXPECT_FALSE(Routing.FieldHoldsMouse());
    Routing.Route({TAction::Press, L, true, true});
    EXPECT_TRUE(Routing.FieldHoldsMouse());
    Routing.Route({TAction::Release, L, false, false});
    EXPECT_FALSE(Routing.FieldHoldsMouse());
}

TEST(MouseRoutingHold, AHoldTakenAwayEndsTheDragWithoutARelease) {
    TMouseRouting Routing;
    EXPECT_EQ(Routing.Route({TAction::Press, L, true, true}), Down);
    // From here on the button is down without a hold, a state that differs both from a drag and
    // from an idle mouse: a movement over the field gives None, where an idle one gives MouseMove.
    Routing.HoldTakenAway();
    EXPECT_FALSE(Routing.FieldHoldsMouse());
    // Neither the movements with the button still down nor its release reach the field, over it
    // or not, and none of them takes the hold again.
    EXPECT_EQ(Routing.Route({TAction::Move, L, true, true}), None);
    EXPECT_EQ(Routing.Route({TAction::Move, L, true, false}), None);
    EXPECT_FALSE(Routing.FieldHoldsMouse());
    EXPECT_EQ(Routing.Route({TAction::Release, L, false, true}), None);
    // Afterwards the field sees the mouse as before.
    EXPECT_EQ(Routing.Route({TAction::Move, L, false, true}), Moved);
    // The loss lasts only as long as the press it interrupted; a new left press takes the hold
    // again.
    EXPECT_EQ(Routing.Route({TAction::Press, L, true, true}), Down);
    EXPECT_TRUE(Routing.FieldHoldsMouse());
}

// Tries the call twice, once before any event and once with the right button down, as neither
// state has a hold to lose.
TEST(MouseRoutingHold, TakingAwayAHoldThatIsNotTheFieldsChangesNothing) {
    TMouseRouting Routing;
    Routing.HoldTakenAway();
    EXPECT_EQ(Routing.Route({TAction::Move, L, false, true}), Moved);
    // A right press holds nothing, so its release over the field is still the field's.
    EXPECT_EQ(Routing.Route({TAction::Press, R, false, true}), Down);
    Routing.HoldTakenAway();
    EXPECT_EQ(Routing.Route({TAction::Release, R, false, true}), Up);
}

} // namespace
