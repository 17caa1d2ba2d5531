#pragma once

#include <functional>

// What a spin control's arrow buttons do with the left mouse button, apart from any toolkit.
// (Toolkit-free: the shared controls library takes this over once it is there.)
//
// A click steps once, at the release over the arrow that was pressed. Held down, the arrow
// repeats: a first step FirstRepeatDelay after the press, then one every RepeatInterval for as
// long as the pointer stays on that arrow, and a last step at the release over it. Cancel ends a
// hold without a step, for whatever the control can no longer see the button through.
class TArrowHold {
  public:
    enum class TArrow { None, Up, Down };

    static constexpr int FirstRepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

    // The clock of the repeat: Start (re)starts it with a period in milliseconds, Stop ends it.
    std::function<void(int Milliseconds)> StartClock;
    std::function<void()> StopClock;
    // One step of the control in the direction of the arrow.
    std::function<void(TArrow Arrow)> OnStep;

    // A left press on Arrow (None: beside the arrows, which holds nothing).
    void Press(TArrow Arrow);
    // The arrow now under the pointer while the button is held.
    void Track(TArrow Under);
    // The left release, with the arrow under the pointer then.
    void Release(TArrow Under);
    // The clock's period ended; LeftHeld tells whether the left button is still down.
    void Timeout(bool LeftHeld);
    void Cancel();

    TArrow Pressed() const { return Pressed_; }
    // Whether the held arrow shows pressed: only while the pointer is on it.
    bool ShowsPressed(TArrow Arrow) const {
        return Arrow != TArrow::None && Arrow == Pressed_ && PointerOnPressed_;
    }

  private:
    TArrow Pressed_ = TArrow::None;
    bool PointerOnPressed_ = false;
    bool AwaitingFirstRepeat_ = false;
};
