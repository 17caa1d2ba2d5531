#pragma once

#include <cstdint>

namespace controls {

// A set of these flags: the keys and buttons down at a mouse event, and whether a press is the
// second one of a double click (where the toolkit tells double clicks apart).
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

} // namespace controls
