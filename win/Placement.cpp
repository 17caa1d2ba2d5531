#include "Placement.h"

#include <algorithm>

namespace {

// One axis: First is where the area starts, Room its length.
int PlaceAlong(int Designed, int Length, int First, int Room) {
    if (Length >= Room) {
        return First;
    }
    return std::clamp(Designed, First, First + Room - Length);
}

} // namespace

TScreenRect PlaceOnScreen(int DesignedLeft, int DesignedTop, int Width, int Height,
                          const TScreenRect& Available) {
    return {PlaceAlong(DesignedLeft, Width, Available.Left, Available.Width),
            PlaceAlong(DesignedTop, Height, Available.Top, Available.Height), Width, Height};
}
