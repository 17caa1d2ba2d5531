#pragma once

// The argument lists of the window's events, after the toolkit the program was designed on: every
// handler gets the object that raised the event as Sender. Each window says what that object is,
// TEventSender, in an EventSender.h of its own on its include path (Qt's QObject, the Win32
// window's and the web page's TObject); the rest is the same for all three.
#include "EventSender.h"
#include "MouseButton.h"
#include "ShiftState.h"

#include <cstdint>
#include <functional>

using TNotifyEvent = std::function<void(TEventSender* Sender)>;

using TMouseButton = controls::TMouseButton;

using controls::TShiftFlag;
using controls::TShiftState;
using enum controls::TShiftFlag;

using TMouseEvent = std::function<void(TEventSender* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TEventSender* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
