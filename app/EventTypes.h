#pragma once

#include "MouseButton.h"

#include <cstdint>
#include <functional>

class QObject;

// The argument lists of the window's events, after the toolkit the program was designed on: every
// handler gets the object that raised the event as Sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;

using TMouseButton = controls::TMouseButton;

// A set of these flags: the keys and buttons down at a mouse event, and whether a press is the
// second one of a double click.
enum TShiftFlag : std::uint8_t {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = std::uint8_t;

using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(QObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
