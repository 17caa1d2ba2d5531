#include "SpinValue.h"

namespace controls {

std::int32_t KeptInRange(std::int64_t Number, std::int32_t Min, std::int32_t Max) {
    if (Number < Min) {
        return Min;
    }
    if (Number > Max) {
        return Max;
    }
    return static_cast<std::int32_t>(Number);
}

std::int32_t SteppedValue(std::int32_t Value, std::int32_t Step, std::int32_t Min,
                          std::int32_t Max) {
    // In 64 bits, so that a step from the largest int does not wrap.
    return KeptInRange(std::int64_t{Value} + Step, Min, Max);
}

} // namespace controls
