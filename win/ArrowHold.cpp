#include "ArrowHold.h"

void TArrowHold::Press(TArrow Arrow) {
    if (Arrow == TArrow::None || Pressed_ != TArrow::None) {
        return;
    }
    // The press itself does not step: a click steps at its release, a hold at the timeouts.
    Pressed_ = Arrow;
    PointerOnPressed_ = true;
    AwaitingFirstRepeat_ = true;
    StartClock(FirstRepeatDelay);
}

void TArrowHold::Track(TArrow Under) {
    if (Pressed_ != TArrow::None) {
        PointerOnPressed_ = Under == Pressed_;
    }
}

void TArrowHold::Release(TArrow Under) {
    if (Pressed_ == TArrow::None) {
        return;
    }
    const TArrow Arrow = Pressed_;
    Cancel();
    if (Under == Arrow) {
        OnStep(Arrow);
    }
}

void TArrowHold::Timeout(bool LeftHeld) {
    if (Pressed_ == TArrow::None) {
        return;
    }
    if (!LeftHeld) {
        // The button went up where the control could not see it.
        Cancel();
        return;
    }
    if (AwaitingFirstRepeat_) {
        // The clock keeps running while the pointer is off the arrow, so that coming back
        // resumes the repeat at its own pace.
        AwaitingFirstRepeat_ = false;
        StartClock(RepeatInterval);
    }
    if (PointerOnPressed_) {
        OnStep(Pressed_);
    }
}

void TArrowHold::Cancel() {
    if (Pressed_ == TArrow::None) {
        return;
    }
    StopClock();
    Pressed_ = TArrow::None;
    PointerOnPressed_ = false;
    AwaitingFirstRepeat_ = false;
}
