#include "IconSides.h"

namespace controls {

std::int32_t NearestSourceIndex(std::int32_t D, std::int32_t SourceSide, std::int32_t Side) {
    // The centre of column D is at (D + 1/2) * SourceSide / Side in source columns; doubling both
    // sides keeps the division exact, and 64 bits keep the product from overflowing.
    return static_cast<std::int32_t>((2LL * D + 1) * SourceSide / (2LL * Side));
}

} // namespace controls
