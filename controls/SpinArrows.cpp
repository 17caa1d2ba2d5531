/*
 * A state machine around Held_, the one arrow being held: Press enters the hold, Track and Tick
 * act within it, and Release and Cancel leave it. Each returns the step and repaint for the caller
 * to carry out, so no value is kept here. Without a clock the holds still work, but nothing starts
 * the repeat.
 */
#include "SpinArrows.h"

#include "SpinValue.h"

namespace controls {

void TSpinArrows::SetClock(TRepeatTimer* Clock) {
    Clock_ = Clock;
    if (Held_ != TSpinArrow::None) {
        StartClock(AwaitingFirstRepeat_ ? FirstRepeatDelay : RepeatInterval);
    }
}

TSpinArrows::TAnswer TSpinArrows::Press(TSpinArrow UnderPointer) {
    if (Held_ != TSpinArrow::None || UnderPointer == TSpinArrow::None) {
        return {};
    }
    // A click steps at its release, a hold at the timeouts.
    Held_ = UnderPointer;
    PointerOnHeld_ = true;
    AwaitingFirstRepeat_ = true;
    StartClock(FirstRepeatDelay);
    return {0, true};
}

TSpinArrows::TAnswer TSpinArrows::Track(TSpinArrow UnderPointer) {
    if (Held_ == TSpinArrow::None) {
        return {};
    }
    const bool OnHeld = UnderPointer == Held_;
    if (OnHeld == PointerOnHeld_) {
        return {};
    }
    // Only crossing the held arrow's edge changes the picture, so moves that stay on one side of
    // it ask for nothing.
    PointerOnHeld_ = OnHeld;
    return {0, true};
}

TSpinArrows::TAnswer TSpinArrows::Release(TSpinArrow UnderPointer) {
    const TSpinArrow Arrow = Held_;
    // Cancel clears Held_, hence the copy taken before it; its answer already carries the repaint,
    // and only the step is added.
    TAnswer Answer = Cancel();
    if (Arrow != TSpinArrow::None && UnderPointer == Arrow) {
        Answer.Step = StepOf(Arrow);
    }
    return Answer;
}

TSpinArrows::TAnswer TSpinArrows::Tick(bool LeftHeld) {
    if (Held_ == TSpinArrow::None) {
        return {};
    }
    if (!LeftHeld) {
        return Cancel();
    }
    if (AwaitingFirstRepeat_) {
        // The clock keeps running while the pointer is off the arrow, so that coming back resumes
        // the repeat at its own pace.
        AwaitingFirstRepeat_ = false;
        StartClock(RepeatInterval);
    }
    return {PointerOnHeld_ ? StepOf(Held_) : 0, false};
}

TSpinArrows::TAnswer TSpinArrows::Cancel() {
    if (Held_ == TSpinArrow::None) {
        return {};
    }
    StopClock();
    Held_ = TSpinArrow::None;
    PointerOnHeld_ = false;
    AwaitingFirstRepeat_ = false;
    return {0, true};
}

void TSpinArrows::StartClock(std::int32_t Milliseconds) {
    if (Clock_) {
        Clock_->Start(Milliseconds);
    }
}

void TSpinArrows::StopClock() {
    if (Clock_) {
        Clock_->Stop();
    }
}

} // namespace controls
