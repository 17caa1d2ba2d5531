#pragma once

#include "Extended.h"

#include <cstddef>
#include <optional>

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

// One step of CosSin's evaluation: in fixed point of Words (2, 4, 8 or 16) 64-bit words, for a
// finite nonzero x; nothing when that precision leaves a rounding undecided. CosSin tries them in
// turn; the tests check the slower ones on their own, as almost no argument reaches them.
std::optional<TCosSin> CosSinInWords(double x, std::size_t Words);

} // namespace plot
