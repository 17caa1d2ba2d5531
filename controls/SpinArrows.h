#pragma once

#include "RepeatTimer.h"

#include <cstdint>

namespace controls {

enum class TSpinArrow { None, Up, Down };

// The press, hold, repeat and release of a spin control's two arrow buttons.
//
// A click on an arrow steps once, at the release over the arrow that was pressed. Held down, the
// arrow repeats: a first step FirstRepeatDelay ms after the press, then one every RepeatInterval
// ms for as long as the pointer stays on that arrow, and a last step at the release over it. The
// press itself does not step. The hold ends without a step on Cancel (the control hidden or
// disabled, its focus or its window's activation lost, its mouse grab taken away) and at a repeat
// that finds the left button up, as the release then went where the control could not see it.
//
// The toolkit's control tells it the arrow under the pointer at each mouse event (hit-testing is
// the toolkit's) and does what each answer asks: a step up or down, a repaint of the arrows.
class TSpinArrows {
  public:
    static constexpr std::int32_t FirstRepeatDelay = 400;
    static constexpr std::int32_t RepeatInterval = 100;

    struct TAnswer {
        // What to add to the value: StepOf (SpinValue.h) the arrow that steps, 0 for none.
        std::int32_t Step = 0;
        // Whether the arrows look different now.
        bool Repaint = false;
    };

    // The clock the repeat runs on, not owned; its timeouts are to come to Tick. A hold in
    // progress goes on with the new clock, from the period it was waiting for.
    void SetClock(TRepeatTimer* Clock);

    // A left press, with the arrow under the pointer (None elsewhere on the control). A press
    // while an arrow is held changes nothing.
    TAnswer Press(TSpinArrow UnderPointer);
    // The pointer moved, with the button down or not.
    TAnswer Track(TSpinArrow UnderPointer);
    // The left button went up.
    TAnswer Release(TSpinArrow UnderPointer);
    // One period of the clock ended; LeftHeld is whether the left button is down now.
    TAnswer Tick(bool LeftHeld);
    TAnswer Cancel();

    TSpinArrow Held() const { return Held_; }
    // The arrow drawn pressed: the held one while the pointer is on it, as it repeats only then.
    TSpinArrow ShownPressed() const { return PointerOnHeld_ ? Held_ : TSpinArrow::None; }

  private:
    void StartClock(std::int32_t Milliseconds);
    void StopClock();

    TRepeatTimer* Clock_ = nullptr;
    TSpinArrow Held_ = TSpinArrow::None;
    bool PointerOnHeld_ = false;
    bool AwaitingFirstRepeat_ = false;
};

} // namespace controls
