#include "WindowPlacement.h"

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

QPoint PlaceOnScreen(QPoint Designed, QSize Size, const QRect& Available) {
    return {PlaceAlong(Designed.x(), Size.width(), Available.x(), Available.width()),
            PlaceAlong(Designed.y(), Size.height(), Available.y(), Available.height())};
}
