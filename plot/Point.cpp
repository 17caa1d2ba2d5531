/*
 * Subtracts pixel positions per coordinate through WrapSub, as plain signed overflow would be
 * undefined.
 */
#include "Point.h"

#include "Wrap32.h"

namespace plot {

TPoint AxisVector(TPoint Origin, TPoint Tip) {
    return MakePoint(WrapSub(Tip.X, Origin.X), WrapSub(Tip.Y, Origin.Y));
}

} // namespace plot
