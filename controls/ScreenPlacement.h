#pragma once

#include "FormLayout.h"

namespace controls {

// Where a top-level window of Size goes whose designed top-left corner is Designed, on a screen
// whose area for windows is Available. The designed place stands wherever the window fits wholly
// inside; otherwise the window moves the least distance that makes it fit, and along a side on
// which it is larger than the area it starts at the area's edge, so that its top-left corner
// (title bar, system menu) stays on the screen.
TPlace PlaceOnScreen(TPlace Designed, TSize Size, const TBounds& Available);

} // namespace controls
