#pragma once

#include "SpinArrows.h"

#include <cstdint>

namespace controls {

// What one step of a spin control's arrow or key adds to its value.
inline constexpr std::int32_t SpinStepSize = 1;

// +SpinStepSize for Up, -SpinStepSize for Down, 0 for None.
constexpr std::int32_t StepOf(TSpinArrow Arrow) {
    return Arrow == TSpinArrow::Up ? SpinStepSize : Arrow == TSpinArrow::Down ? -SpinStepSize : 0;
}

// Number brought into Min..Max. The range only bounds what is set and stepped: a value outside it
// (typed in) stays as it is until then.
std::int32_t KeptInRange(std::int64_t Number, std::int32_t Min, std::int32_t Max);

// The value Step brings Value to, kept in Min..Max; a step from beyond a bound lands on it.
std::int32_t SteppedValue(std::int32_t Value, std::int32_t Step, std::int32_t Min,
                          std::int32_t Max);

} // namespace controls
