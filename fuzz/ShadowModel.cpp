/*
 * Predicts from the events alone what the handlers and the window do, then compares. After the
 * constructor has taken the start state, Apply moves the model on by one event and Check holds the
 * real state, calls and answers against it, so each event needs one Apply before its Check. Within
 * Apply, Mouse decides whether the field sees the event, and the Arrow methods run the spin
 * controls' holds. Buttons_, Grab_ and the hold flags last from event to event; Calls_,
 * FieldEvent_ and Steps_ start afresh at each.
 */
#include "ShadowModel.h"

#include "HandlePick.h"
#include "Require.h"
#include "WindowDriver.h"

#include <algorithm>

namespace surface_fuzz {

namespace {

// The same 400 and 100 as in TSpinArrows, written out again so that the model does not take its
// expectations from that class; a change there needs one here.
constexpr std::int32_t FirstRepeatDelay = 400;
constexpr std::int32_t RepeatInterval = 100;

// Clamped while still 64 bits wide: narrowing first would turn 65537 into 1.
std::uint16_t ClampedCount(std::int64_t Value) {
    return static_cast<std::uint16_t>(
        std::clamp<std::int64_t>(Value, plot::MinGridCount, plot::MaxGridCount));
}

std::uint8_t Bit(TMouseButton Button) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(Button));
}

// The index order, 0 for X and 1 for Y, that Arrows_, Steps_, Grab_ and the window's queries in
// Check share.
int SpinOf(plot::TGridAxis Axis) {
    return Axis == plot::TGridAxis::X ? 0 : 1;
}

} // namespace

TShadowModel::TShadowModel(const plot::TPlotState& Start)
    : Handles_(Start.Handles), MousePos_(Start.MousePos), DragIndex_(Start.DragIndex),
      Radius_(Start.HandleRadius), NX_(Start.NX), NY_(Start.NY) {
    Arrows_[0].Value = Start.NX;
    Arrows_[1].Value = Start.NY;
}

std::int32_t TShadowModel::PickAt(plot::TPoint P) const {
    return reference::FirstHandleHolding(Handles_, P, Radius_);
}

bool TShadowModel::LeftDown() const {
    return (Buttons_ & Bit(TMouseButton::Left)) != 0;
}

// The field sees a mouse event while a left press on it holds the mouse, and, while no left
// press holds it at all, when the pointer is over the field. A left press takes the hold for
// wherever it lands; the left button's release, or a movement that finds it up, gives it back.
void TShadowModel::Mouse(TEventKind Kind, TMouseButton Button, std::int32_t X, std::int32_t Y) {
    const bool Over = X >= 0 && X < FieldWidth_ && Y >= 0 && Y < FieldHeight_;
    // Catches up with a lost release: Apply has cleared the button's bit by then, but the hold
    // flags stand until this move.
    if (Kind == TEventKind::Move && !LeftDown()) {
        FieldHolds_ = OtherControlHolds_ = false;
    }
    // Worked out before the hold flags change below, so the release that ends a hold still reaches
    // the field. On a field 64 wide, a left press at x = 10 followed by a release at x = 100 is
    // seen in full.
    const bool Reaches = FieldHolds_ || (!OtherControlHolds_ && Over);
    // A hold left over from a lost release is kept here, so a new press before any move goes to
    // the old holder.
    if (Button == TMouseButton::Left && Kind == TEventKind::Press && !FieldHolds_ &&
        !OtherControlHolds_) {
        FieldHolds_ = Over;
        OtherControlHolds_ = !Over;
    }
    if (Button == TMouseButton::Left && Kind == TEventKind::Release) {
        FieldHolds_ = OtherControlHolds_ = false;
    }
    if (!Reaches) {
        return;
    }
    switch (Kind) {
    case TEventKind::Press:
        FieldEvent_ = TFieldEvent::MouseDown;
        MousePos_ = {X, Y};
        DragIndex_ = PickAt(MousePos_);
        break;
    case TEventKind::Move:
        FieldEvent_ = TFieldEvent::MouseMove;
        MousePos_ = {X, Y};
        ++Calls_.CursorSets;
        Calls_.LastCursor = PickAt(MousePos_) >= 0 ? plot::crHandPoint : plot::crDefault;
        break;
    case TEventKind::Release:
        FieldEvent_ = TFieldEvent::MouseUp;
        // DragIndex_ is not reset, as only a press picks again: a second button's release moves
        // the same handle once more. The redraw below is expected even when no handle was picked.
        if (DragIndex_ >= 0) {
            Handles_[DragIndex_] = {X, Y};
        }
        ++Calls_.Paints;
        break;
    default:
        break;
    }
}

void TShadowModel::ArrowPress(int K, TArrowPart Part) {
    TArrows& A = Arrows_[K];
    if (A.Held == TArrowPart::None && Part != TArrowPart::None) {
        // Replaces the whole record, so the current Value has to be passed through.
        A = {Part, true, true, FirstRepeatDelay, A.Value};
    }
}

void TShadowModel::ArrowTrack(int K, TArrowPart Part) {
    TArrows& A = Arrows_[K];
    if (A.Held != TArrowPart::None) {
        A.PointerOn = Part == A.Held;
    }
}

void TShadowModel::ArrowRelease(int K, TArrowPart Part) {
    const TArrowPart Held = Arrows_[K].Held;
    ArrowCancel(K);
    if (Held != TArrowPart::None && Part == Held) {
        Step(K, Held);
    }
}

// A timeout comes only from a running clock; the first one after the press sets the clock to
// the repeat interval, and each steps while the pointer is on the held arrow.
void TShadowModel::ArrowTimeout(int K) {
    TArrows& A = Arrows_[K];
    if (!A.ClockRunning) {
        return;
    }
    // The hold ends without a step when the button went up unseen.
    if (!LeftDown()) {
        ArrowCancel(K);
        return;
    }
    if (A.Period == FirstRepeatDelay) {
        A.Period = RepeatInterval;
    }
    if (A.PointerOn) {
        Step(K, A.Held);
    }
}

// Period is left alone, because Check compares it with the clock's last period even while the
// clock is stopped.
void TShadowModel::ArrowCancel(int K) {
    TArrows& A = Arrows_[K];
    A.Held = TArrowPart::None;
    A.PointerOn = false;
    A.ClockRunning = false;
}

void TShadowModel::Step(int K, TArrowPart Direction) {
    Steps_[K] = Direction == TArrowPart::Up ? 1 : -1;
    const std::uint16_t Value = ClampedCount(std::int64_t{Arrows_[K].Value} + Steps_[K]);
    // The step is reported even if the bound swallows it, but a redraw needs a changed Value.
    // Value can lie outside the range after a spin: from MaxGridCount + 5 a step down lands on
    // MaxGridCount and redraws, although the grid count was already there.
    if (Value != Arrows_[K].Value) {
        Arrows_[K].Value = Value;
        (K == 0 ? NX_ : NY_) = Value;
        ++Calls_.Paints;
    }
}

void TShadowModel::Apply(const TEvent& E) {
    Calls_ = {};
    FieldEvent_ = TFieldEvent::None;
    Steps_ = {};
    // These three describe the buttons before the event, so they are read before the switch
    // changes Buttons_.
    const bool NoneDown = Buttons_ == 0;
    const bool Pressed = (Buttons_ & Bit(E.Button)) == 0;
    const bool Released = (Buttons_ & Bit(E.Button)) != 0;
    switch (E.Kind) {
    case TEventKind::Press:
        if (Pressed) {
            // The first button down decides who has the mouse, and later presses keep that choice
            // until all are up; -1 means no spin control.
            Grab_ = NoneDown ? -1 : Grab_;
            Buttons_ |= Bit(E.Button);
            Mouse(E.Kind, E.Button, E.X, E.Y);
            if (Grab_ >= 0 && E.Button == TMouseButton::Left) {
                ArrowPress(Grab_, TArrowPart::None);
            }
        }
        break;
    case TEventKind::Move:
        Mouse(E.Kind, TMouseButton::Left, E.X, E.Y);
        if (Grab_ >= 0) {
            // Over the field the pointer is off the arrows, so a held arrow stops stepping while
            // its clock runs on.
            ArrowTrack(Grab_, TArrowPart::None);
        }
        break;
    case TEventKind::Release:
        if (Released) {
            Buttons_ &= static_cast<std::uint8_t>(~Bit(E.Button));
            Mouse(E.Kind, E.Button, E.X, E.Y);
            if (Grab_ >= 0 && E.Button == TMouseButton::Left) {
                ArrowRelease(Grab_, TArrowPart::None);
            }
        }
        break;
    case TEventKind::Spin:
        // The control keeps the value as given, while the grid takes the clamped count; one redraw
        // is expected even if that count stays the same.
        Arrows_[SpinOf(E.Axis)].Value = E.Value;
        (E.Axis == plot::TGridAxis::X ? NX_ : NY_) = ClampedCount(E.Value);
        Calls_.Paints = 1;
        break;
    case TEventKind::Paint:
        // The size sets which later positions are over the field. No redraw is counted, since a
        // paint event does not go through PaintNow.
        FieldWidth_ = E.Width;
        FieldHeight_ = E.Height;
        break;
    case TEventKind::ArrowPress:
        if (!LeftDown()) {
            // With the right button already down from a press on the field, Grab_ stays -1 and the
            // arrow is not pressed.
            Grab_ = NoneDown ? SpinOf(E.Axis) : Grab_;
            Buttons_ |= Bit(TMouseButton::Left);
            // Row FieldHeight_ is the first one below the field, so the press counts as landing on
            // another control.
            Mouse(TEventKind::Press, TMouseButton::Left, 0, FieldHeight_);
            if (Grab_ >= 0) {
                ArrowPress(Grab_, E.Arrow);
            }
        }
        break;
    case TEventKind::ArrowMove:
        Mouse(TEventKind::Move, TMouseButton::Left, 0, FieldHeight_);
        if (Grab_ >= 0) {
            ArrowTrack(Grab_, E.Arrow);
        }
        break;
    case TEventKind::ArrowRelease:
        if (LeftDown()) {
            Buttons_ &= static_cast<std::uint8_t>(~Bit(TMouseButton::Left));
            Mouse(TEventKind::Release, TMouseButton::Left, 0, FieldHeight_);
            if (Grab_ >= 0) {
                ArrowRelease(Grab_, E.Arrow);
            }
        }
        break;
    case TEventKind::Tick:
        ArrowTimeout(SpinOf(E.Axis));
        break;
    case TEventKind::Cancel:
        ArrowCancel(SpinOf(E.Axis));
        break;
    case TEventKind::LostRelease:
        // Only the button's bit goes now; the field's hold ends at the next move and an arrow's at
        // its next timeout.
        Buttons_ &= static_cast<std::uint8_t>(~Bit(TMouseButton::Left));
        break;
    }
    // Done after the switch, so that the last button's release still reaches the spin control that
    // had the mouse.
    if (Buttons_ == 0) {
        Grab_ = -1;
    }
}

void TShadowModel::Check(const plot::TPlotState& S, const THostCalls& Calls,
                         const TWindowAnswers& Answers, const TWindowDriver& Window) const {
    Require(S.NX >= plot::MinGridCount && S.NX <= plot::MaxGridCount, "NX within the grid range");
    Require(S.NY >= plot::MinGridCount && S.NY <= plot::MaxGridCount, "NY within the grid range");
    Require(S.DragIndex >= -1 && S.DragIndex <= 3, "DragIndex within -1..3");
    Require(S.NX == NX_ && S.NY == NY_, "grid counts as the spin values clamp to");
    Require(S.DragIndex == DragIndex_, "DragIndex is the first handle within reach of the press");
    Require(S.MousePos == MousePos_, "MousePos is the latest press or move");
    for (std::size_t k = 0; k < Handles_.size(); ++k) {
        Require(S.Handles[k] == Handles_[k], "a handle moves only by a release after its pick");
    }
    Require(S.HandleRadius == Radius_, "the handle radius never changes");
    Require(Calls.Paints == Calls_.Paints,
            "one redraw per release on the field and per change of a spin value, no other");
    Require(Calls.CursorSets == Calls_.CursorSets, "one pointer shape per move, no other");
    // The shape is compared only if one was set during this event.
    Require(Calls.CursorSets == 0 || Calls.LastCursor == Calls_.LastCursor,
            "the hand over a handle, the arrow elsewhere");
    Require(Answers.FieldEvent == FieldEvent_, "the field sees what a left press on it holds");
    Require(Answers.Steps == Steps_, "an arrow steps at a release on it and at its repeats only");
    for (int K = 0; K < 2; ++K) {
        const TArrows& A = Arrows_[K];
        Require(Window.ClockRunning(K) == A.ClockRunning, "the clock runs while an arrow is held");
        Require(Window.LastPeriod(K) == A.Period,
                "the clock waits the first delay after a press, then the repeat interval");
        Require(Window.ShownPressed(K) == (A.PointerOn ? A.Held : TArrowPart::None),
                "an arrow looks pressed while held with the pointer on it");
    }
}

} // namespace surface_fuzz
