/*
 * Turns pointer events, key presses and clock ticks into steps of one number. Arrows_ decides what
 * a press, movement, release or tick means, Follow carries out its answer, and each new number
 * passes through Show, which updates the page and raises OnChange.
 */
#include "SpinEdit.h"

#include "PageCalls.h"

#include "SpinValue.h"

// The callback holds this and Arrows_ holds the address of Timer_, so the control must stay where
// it was constructed.
TSpinEdit::TSpinEdit(const char* Id) : Id_(Id) {
    Timer_.OnTimeout = [this] { Follow(Arrows_.Tick(MainHeld_)); };
    Arrows_.SetClock(&Timer_);
    page::PlaceArrows(Id_, ArrowWidth);
    Show(Value_);
}

void TSpinEdit::Place(const controls::TBounds& Bounds) {
    Bounds_ = Bounds;
    page::Place(Id_, Bounds_);
}

void TSpinEdit::SetMinValue(std::int32_t Bound) {
    MinValue_ = Bound;
    page::SetSpinRange(Id_, MinValue_, MaxValue_);
}

void TSpinEdit::SetMaxValue(std::int32_t Bound) {
    MaxValue_ = Bound;
    page::SetSpinRange(Id_, MinValue_, MaxValue_);
}

void TSpinEdit::SetValue(std::int32_t NewValue) {
    Show(controls::KeptInRange(NewValue, MinValue_, MaxValue_));
}

TSpinEdit::TArrow TSpinEdit::ArrowAt(const TPagePointer& Event) const {
    // The arrows' own hit test, in the control's CSS pixels.
    const double X = Event.PageX - Bounds_.Left;
    const double Y = Event.PageY - Bounds_.Top;
    // In a control 60 wide and 21 high the arrows cover X from 45 up to but not including 60; Y
    // 10.4 is up and 10.5 is down.
    if (!Event.InViewport || X < Bounds_.Width - ArrowWidth || X >= Bounds_.Width || Y < 0 ||
        Y >= Bounds_.Height) {
        return TArrow::None;
    }
    return Y < Bounds_.Height / 2.0 ? TArrow::Up : TArrow::Down;
}

void TSpinEdit::RoutePointer(const TPagePointer& Event) {
    const bool Main = Event.Button == TPagePointer::MainButton;
    const double X = Event.PageX - Bounds_.Left;
    const double Y = Event.PageY - Bounds_.Top;
    const bool OverControl =
        Event.InViewport && X >= 0 && Y >= 0 && X < Bounds_.Width && Y < Bounds_.Height;
    // Only the holding pointer's cancel ends the hold; another finger's is ignored.
    if (Event.Action == TPagePointer::TAction::Cancel) {
        if (Holds() && Event.PointerId == HoldingPointer_) {
            CancelHold();
        }
        return;
    }
    if (Event.Action == TPagePointer::TAction::Down && Main && OverControl) {
        // A press on the control gives it the focus; one on an arrow holds the pointer for it.
        page::Focus(Id_);
        // Tested before Press below, which can itself start the hold.
        if (!Holds() && ArrowAt(Event) != TArrow::None) {
            HoldingPointer_ = Event.PointerId;
            page::CapturePointer(Id_, Event.PointerId);
        }
        MainHeld_ = true;
        Follow(Arrows_.Press(ArrowAt(Event)));
        return;
    }
    if (!Holds() || Event.PointerId != HoldingPointer_) {
        return;
    }
    // Stored before Arrows_ is asked, since the next clock tick passes it on.
    MainHeld_ = Event.MainHeld();
    if (Event.Action == TPagePointer::TAction::Up && Main) {
        Follow(Arrows_.Release(ArrowAt(Event)));
        page::ReleasePointer(Id_, Event.PointerId);
        return;
    }
    Follow(Arrows_.Track(ArrowAt(Event)));
}

// Bypasses Arrows_, so a key neither shows an arrow pressed nor disturbs a held one.
void TSpinEdit::KeyDown(TKey Key) {
    Step(controls::StepOf(Key == TKey::Up ? TArrow::Up : TArrow::Down));
}

void TSpinEdit::CancelHold() {
    Follow(Arrows_.Cancel());
}

void TSpinEdit::Follow(controls::TSpinArrows::TAnswer Answer) {
    if (Answer.Repaint) {
        page::ShowArrowsPressed(Id_, Arrows_.ShownPressed() == TArrow::Up,
                                Arrows_.ShownPressed() == TArrow::Down);
    }
    if (Answer.Step != 0) {
        Step(Answer.Step);
    }
}

void TSpinEdit::Step(std::int32_t Delta) {
    Show(controls::SteppedValue(Value_, Delta, MinValue_, MaxValue_));
}

// Value_ and the page are updated before OnChange, so a handler reads the new number and may call
// SetValue itself.
void TSpinEdit::Show(std::int32_t NewValue) {
    const bool Changed = NewValue != Value_;
    Value_ = NewValue;
    page::ShowSpinValue(Id_, Value_);
    if (Changed && OnChange) {
        OnChange(this);
    }
}
