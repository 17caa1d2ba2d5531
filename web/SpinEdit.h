#pragma once

#include "EventTypes.h"
#include "PagePointer.h"
#include "WebRepeatTimer.h"

#include "FormLayout.h"
#include "SpinArrows.h"

#include <cstdint>

// A whole-number spin control of the page: one focusable element with the spin button role (the
// number, and the up and down arrows filling its right ArrowWidth pixels, the upper half up, the
// lower half down). The number cannot be typed; it changes by one at every step: a click on an
// arrow at its release, a held arrow on the repeat clock (controls::TSpinArrows has the rules),
// each key-down of Up and Down, the keyboard's own repetition included. The hold ends without a
// step whenever the control can no longer see the button: the pointer taken away, the focus or
// the page's activation lost. OnChange follows every change of the number; a step that the range
// stops changes nothing and raises nothing.
class TSpinEdit : public TObject {
  public:
    static constexpr std::int32_t ArrowWidth = 15;

    // Id is the element's id in the page.
    explicit TSpinEdit(const char* Id);

    const char* Id() const { return Id_; }
    void Place(const controls::TBounds& Bounds);
    const controls::TBounds& Bounds() const { return Bounds_; }

    // The range only bounds what SetValue and the steps produce.
    void SetMinValue(std::int32_t Bound);
    void SetMaxValue(std::int32_t Bound);
    // Shows NewValue brought into MinValue..MaxValue; raises OnChange if that changed it.
    void SetValue(std::int32_t NewValue);
    std::int32_t Value() const { return Value_; }

    // Every pointer event of the page, wherever it happens.
    void RoutePointer(const TPagePointer& Event);
    // A key went down while the control had the focus; whether it was one of the control's.
    enum class TKey { Up, Down };
    void KeyDown(TKey Key);
    // Ends a held arrow without a step.
    void CancelHold();

    TNotifyEvent OnChange;

  private:
    using TArrow = controls::TSpinArrow;

    TArrow ArrowAt(const TPagePointer& Event) const;
    bool Holds() const { return Arrows_.Held() != TArrow::None; }
    void Follow(controls::TSpinArrows::TAnswer Answer);
    void Step(std::int32_t Delta);
    void Show(std::int32_t NewValue);

    const char* Id_;
    controls::TBounds Bounds_;
    controls::TSpinArrows Arrows_;
    TWebRepeatTimer Timer_;
    std::int32_t MinValue_ = 0;
    std::int32_t MaxValue_ = 100;
    std::int32_t Value_ = 0;
    // Whether the main button is down, as the latest pointer event of the hold told.
    bool MainHeld_ = false;
    std::int32_t HoldingPointer_ = 0;
};
