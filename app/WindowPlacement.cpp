/*
 * Converts Qt's point, size and rectangle to the controls types, lets controls::PlaceOnScreen
 * decide, and converts the answer back.
 */
#include "WindowPlacement.h"

#include "ScreenPlacement.h"

QPoint PlaceOnScreen(QPoint Designed, QSize Size, const QRect& Available) {
    const controls::TPlace Place = controls::PlaceOnScreen(
        {Designed.x(), Designed.y()}, {Size.width(), Size.height()},
        {Available.x(), Available.y(), Available.width(), Available.height()});
    return {Place.X, Place.Y};
}
