#pragma once

#include "MouseButton.h"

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

// A set of these flags: the keys and buttons down at a mouse event.
enum TShiftFlag : std::uint8_t {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
};
using TShiftState = std::uint8_t;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
