/*
 * Takes the largest right and bottom edges, each axis on its own, so the two can come from two
 * different controls.
 */
#include "ScrollExtent.h"

#include <algorithm>

namespace controls {

TSize ScrollExtent(std::span<const TScrolledControl> Controls) {
    TSize Extent;
    for (const TScrolledControl& Control : Controls) {
        if (!Control.StretchesAcross) {
            Extent.Width = std::max(Extent.Width, Control.Bounds.Right());
        }
        Extent.Height = std::max(Extent.Height, Control.Bounds.Bottom());
    }
    return Extent;
}

} // namespace controls
