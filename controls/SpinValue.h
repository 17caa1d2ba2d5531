#pragma once

#include "SpinArrows.h"

#include <cstdint>
#include <string_view>

namespace controls {

// What one step of a spin control's arrow or key adds to its value.
inline constexpr std::int32_t SpinStepSize = 1;

// +SpinStepSize for Up, -SpinStepSize for Down, 0 for None.
constexpr std::int32_t StepOf(TSpinArrow Arrow) {
    return Arrow == TSpinArrow::Up ? SpinStepSize : Arrow == TSpinArrow::Down ? -SpinStepSize : 0;
}

// The whole number that a spin control's text holds: an optional sign and decimal digits, with
// white space (space, tab, line and page breaks) allowed before and after them. A text that holds
// no such number (an empty one, say), or one beyond the 32-bit range, reads as Min. The number is
// not brought into the range: a typed text is taken as it is. One overload for each character type
// that a toolkit holds its texts in.
std::int32_t ValueOfText(std::u16string_view Text, std::int32_t Min);
std::int32_t ValueOfText(std::wstring_view Text, std::int32_t Min);

// Number brought into Min..Max. The range only bounds what is set and stepped: a value outside it
// (typed in) stays as it is until then.
std::int32_t KeptInRange(std::int64_t Number, std::int32_t Min, std::int32_t Max);

// The value Step brings Value to, kept in Min..Max; a step from beyond a bound lands on it.
std::int32_t SteppedValue(std::int32_t Value, std::int32_t Step, std::int32_t Min,
                          std::int32_t Max);

} // namespace controls
