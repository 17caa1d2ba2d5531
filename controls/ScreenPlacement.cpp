#include "ScreenPlacement.h"

#include <algorithm>

namespace controls {

namespace {

// One axis: First is where the area starts, Room its length.
std::int32_t PlaceAlong(std::int32_t Designed, std::int32_t Length, std::int32_t First,
                        std::int32_t Room) {
    if (Length >= Room) {
        return First;
    }
    return std::clamp(Designed, First, First + Room - Length);
}

} // namespace

TPlace PlaceOnScreen(TPlace Designed, TSize Size, const TBounds& Available) {
    return {PlaceAlong(Designed.X, Size.Width, Available.Left, Available.Width),
            PlaceAlong(Designed.Y, Size.Height, Available.Top, Available.Height)};
}

} // namespace controls
