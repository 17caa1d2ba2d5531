/*
 * Runs one input event at a time through the mouse routing, the spin arrows and the plot handlers,
 * and reports what the models answered. Dispatch first updates the set of held buttons, then
 * offers the event to the field's routing, and then to the arrows of the control holding the grab.
 * A step from the arrows goes through Follow, which turns a changed value into a grid change. The
 * repeat clocks move only on Tick events and reach the same Follow through their callbacks.
 * Buttons, grab, field size and grid values carry over from event to event, so results depend on
 * event order.
 */
#include "WindowDriver.h"

#include "Interaction.h"
#include "SpinValue.h"

namespace surface_fuzz {

namespace {

using TAction = controls::TMouseRouting::TAction;
using TFieldEvent = controls::TMouseRouting::TFieldEvent;

std::uint8_t Bit(TMouseButton Button) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(Button));
}

controls::TMouseButton ToControls(TMouseButton Button) {
    switch (Button) {
    case TMouseButton::Right:
        return controls::TMouseButton::mbRight;
    case TMouseButton::Middle:
        return controls::TMouseButton::mbMiddle;
    case TMouseButton::Left:
        break;
    }
    return controls::TMouseButton::mbLeft;
}

controls::TSpinArrow ToControls(TArrowPart Part) {
    switch (Part) {
    case TArrowPart::Up:
        return controls::TSpinArrow::Up;
    case TArrowPart::Down:
        return controls::TSpinArrow::Down;
    case TArrowPart::None:
        break;
    }
    return controls::TSpinArrow::None;
}

} // namespace

void TWindowDriver::TClock::Start(int Milliseconds) {
    Running = true;
    // Stop leaves the period in place, so LastPeriod can still report it once the clock is idle.
    Period = Milliseconds;
}

void TWindowDriver::TClock::Stop() {
    Running = false;
}

void TWindowDriver::TClock::Fire() {
    // Firing does not stop the clock: it keeps running until Stop is called. A tick on a stopped
    // clock does nothing, and the event's steps stay 0.
    if (Running && OnTimeout) {
        OnTimeout();
    }
}

TWindowDriver::TWindowDriver(plot::TPlotState& S, TCheckingHost& Host)
    : S_(S), Host_(Host), Values_{S.NX, S.NY} {
    for (int K = 0; K < 2; ++K) {
        // The arrows keep a pointer into Clocks_ and the callback captures this, so the driver
        // must stay at one address; the deleted copy operations ensure that.
        Arrows_[K].SetClock(&Clocks_[K]);
        Clocks_[K].OnTimeout = [this, K] { Follow(K, Arrows_[K].Tick(LeftHeld())); };
    }
}

TArrowPart TWindowDriver::ShownPressed(int K) const {
    switch (Arrows_[K].ShownPressed()) {
    case controls::TSpinArrow::Up:
        return TArrowPart::Up;
    case controls::TSpinArrow::Down:
        return TArrowPart::Down;
    case controls::TSpinArrow::None:
        break;
    }
    return TArrowPart::None;
}

bool TWindowDriver::LeftHeld() const {
    return (Buttons_ & Bit(TMouseButton::Left)) != 0;
}

bool TWindowDriver::OverField(std::int32_t X, std::int32_t Y) const {
    return X >= 0 && X < FieldWidth_ && Y >= 0 && Y < FieldHeight_;
}

// A button goes down; false when it is down already, which no mouse reports.
bool TWindowDriver::Hold(TMouseButton Button) {
    if ((Buttons_ & Bit(Button)) != 0) {
        return false;
    }
    // The first button of a new sequence starts without a grab; ArrowPress sets its own only after
    // this has run.
    if (Buttons_ == 0) {
        Grab_ = -1;
    }
    Buttons_ |= Bit(Button);
    return true;
}

// A button goes up; false when it is not down.
bool TWindowDriver::Free(TMouseButton Button) {
    if ((Buttons_ & Bit(Button)) == 0) {
        return false;
    }
    Buttons_ &= static_cast<std::uint8_t>(~Bit(Button));
    return true;
}

void TWindowDriver::RouteToField(TAction Action, TMouseButton Button, std::int32_t X,
                                 std::int32_t Y) {
    // LeftHeld() is read after Hold or Free has run, so a left press is routed with the button
    // already down and a left release with it already up.
    Answers_.FieldEvent = Routing_.Route({Action, ToControls(Button), LeftHeld(), OverField(X, Y)});
    switch (Answers_.FieldEvent) {
    case TFieldEvent::MouseDown:
        plot::HandleMouseDown(S_, X, Y);
        break;
    case TFieldEvent::MouseUp:
        plot::HandleMouseUp(S_, Host_, X, Y);
        break;
    case TFieldEvent::MouseMove:
        plot::HandleMouseMove(S_, Host_, X, Y);
        break;
    case TFieldEvent::None:
        break;
    }
}

void TWindowDriver::Follow(int K, controls::TSpinArrows::TAnswer Answer) {
    // The step is recorded even if the value then stays the same, so an answer of +1 does not
    // imply that the grid handler ran.
    Answers_.Steps[K] = Answer.Step;
    if (Answer.Step == 0) {
        return;
    }
    const std::int32_t Value =
        controls::SteppedValue(Values_[K], Answer.Step, plot::MinGridCount, plot::MaxGridCount);
    if (Value != Values_[K]) {
        Values_[K] = Value;
        plot::HandleGridChange(S_, Host_, K == 0 ? plot::TGridAxis::X : plot::TGridAxis::Y, Value);
    }
}

TWindowAnswers TWindowDriver::Dispatch(const TEvent& E) {
    Answers_ = {};
    // The spin controls lie below the field: a pointer on one is off the field.
    const std::int32_t SpinX = 0;
    // OverField needs Y < FieldHeight_, so with a height of 300 the point (0, 300) is just outside
    // the field.
    const std::int32_t SpinY = FieldHeight_;
    switch (E.Kind) {
    case TEventKind::Press:
        if (Hold(E.Button)) {
            RouteToField(TAction::Press, E.Button, E.X, E.Y);
            if (Grab_ >= 0 && E.Button == TMouseButton::Left) {
                Follow(Grab_, Arrows_[Grab_].Press(controls::TSpinArrow::None));
            }
        }
        break;
    case TEventKind::Move:
        RouteToField(TAction::Move, TMouseButton::Left, E.X, E.Y);
        if (Grab_ >= 0) {
            Follow(Grab_, Arrows_[Grab_].Track(controls::TSpinArrow::None));
        }
        break;
    case TEventKind::Release:
        if (Free(E.Button)) {
            RouteToField(TAction::Release, E.Button, E.X, E.Y);
            if (Grab_ >= 0 && E.Button == TMouseButton::Left) {
                Follow(Grab_, Arrows_[Grab_].Release(controls::TSpinArrow::None));
            }
        }
        break;
    case TEventKind::Spin:
        // The value is stored as given and the handler runs even if it is unchanged; the grid
        // limits are applied to it only at the next step, in Follow.
        Values_[SpinOf(E.Axis)] = E.Value;
        plot::HandleGridChange(S_, Host_, E.Axis, E.Value);
        break;
    case TEventKind::Paint:
        FieldWidth_ = E.Width;
        FieldHeight_ = E.Height;
        Host_.PaintEvent(E.Width, E.Height);
        break;
    case TEventKind::ArrowPress:
        // NoneDown must be read before Hold, which sets the button's bit and clears Grab_. With
        // another button already down, no new grab starts and the arrows hear of the press only if
        // a grab already exists.
        if (const bool NoneDown = Buttons_ == 0; Hold(TMouseButton::Left)) {
            if (NoneDown) {
                Grab_ = SpinOf(E.Axis);
            }
            RouteToField(TAction::Press, TMouseButton::Left, SpinX, SpinY);
            if (Grab_ >= 0) {
                Follow(Grab_, Arrows_[Grab_].Press(ToControls(E.Arrow)));
            }
        }
        break;
    case TEventKind::ArrowMove:
        RouteToField(TAction::Move, TMouseButton::Left, SpinX, SpinY);
        if (Grab_ >= 0) {
            // The grabbed control gets the arrow part whichever axis the event names; E.Axis picks
            // a control only when a press starts the grab.
            Follow(Grab_, Arrows_[Grab_].Track(ToControls(E.Arrow)));
        }
        break;
    case TEventKind::ArrowRelease:
        if (Free(TMouseButton::Left)) {
            RouteToField(TAction::Release, TMouseButton::Left, SpinX, SpinY);
            if (Grab_ >= 0) {
                Follow(Grab_, Arrows_[Grab_].Release(ToControls(E.Arrow)));
            }
        }
        break;
    case TEventKind::Tick:
        Clocks_[SpinOf(E.Axis)].Fire();
        break;
    case TEventKind::Cancel:
        Follow(SpinOf(E.Axis), Arrows_[SpinOf(E.Axis)].Cancel());
        break;
    case TEventKind::LostRelease:
        // Only the button's bit is cleared: neither the routing nor the arrows are told, so a
        // clock still running finds LeftHeld() false at its next tick.
        Free(TMouseButton::Left);
        break;
    }
    // The grab ends after the event has been delivered, so the release of the last button still
    // reaches the control that held it.
    if (Buttons_ == 0) {
        Grab_ = -1;
    }
    return Answers_;
}

} // namespace surface_fuzz
