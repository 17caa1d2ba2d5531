#pragma once

#include "FormLayout.h"

#include <span>

namespace controls {

// A control inside the window's scrolled client area.
struct TScrolledControl {
    TBounds Bounds;
    // Kept at the top across the full width, as the field is: it follows the client area's
    // width, so it cannot widen it.
    bool StretchesAcross = false;
};

// The size below which the client area shows a scroll bar for that direction: the right-most edge
// of the controls that keep their place (the stretched one does not count) and the lowest bottom
// edge of all of them.
TSize ScrollExtent(std::span<const TScrolledControl> Controls);

} // namespace controls
