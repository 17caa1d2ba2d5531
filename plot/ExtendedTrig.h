#pragma once

#include "Extended.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace plot {

struct TCosSin {
    TExtended Cos;
    TExtended Sin;
};

// cos(x) and sin(x) correctly rounded to the extended format: the representable values nearest
// the true ones, ties impossible (both are transcendental for a nonzero x). Right for every
// finite double; a NaN for infinities and NaNs. The same bits on every platform, with either
// implementation of TExtended, since no C library function is involved.
TCosSin CosSin(double x);

// CosSin(x).Cos and CosSin(x).Sin, the same bits, each working out only its own function: about
// half the work where only one of the two is needed.
TExtended Cos(double x);
TExtended Sin(double x);

// One step of CosSin's evaluation: in fixed point of Words (2, 4, 8 or 16) 64-bit words, for a
// finite nonzero x; nothing when that precision leaves a rounding undecided. CosSin tries them in
// turn; the tests check the slower ones on their own, as almost no argument reaches them.
std::optional<TCosSin> CosSinInWords(double x, std::size_t Words);

// How many units of the lowest word a step's result may lie from the true value's bits below the
// 64-bit significand, its error bound with room to spare.
inline constexpr std::uint64_t RoundingMargin = 1024;

// The rule that sends an evaluation to the next step: whether the bits below the significand
// (Below, lowest word first, at least one word) lie farther than RoundingMargin units of their
// lowest word from halfway, on either side, so that rounding them gives the true value's
// rounding.
bool DecidesRounding(std::span<const std::uint64_t> Below);

} // namespace plot
