#pragma once

#include "MouseButton.h"
#include "ShiftState.h"

#include <cstdint>
#include <functional>

// The argument lists of the window's events, after the toolkit the program was designed on: every
// handler gets the object that raised the event as Sender.
class TObject {
  public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

using TMouseButton = controls::TMouseButton;

using controls::TShiftFlag;
using controls::TShiftState;
using enum controls::TShiftFlag;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
