#pragma once

#include "MouseButton.h"
#include "ShiftState.h"

#include <cstdint>
#include <functional>

class QObject;

// The argument lists of the window's events, after the toolkit the program was designed on: every
// handler gets the object that raised the event as Sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

using TMouseButton = controls::TMouseButton;

using controls::TShiftFlag;
using controls::TShiftState;
using enum controls::TShiftFlag;

using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(QObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
