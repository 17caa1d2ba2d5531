#pragma once

#include <bit>
#include <cstdint>

namespace plot {

// The compiler's 128-bit integers, which GCC and Clang have on every target the program builds
// for; the core needs them (a compiler without them, such as MSVC, is not supported).
#if !defined(__SIZEOF_INT128__)
#error "The plot core needs a compiler with 128-bit integers (GCC or Clang)."
#endif
__extension__ typedef unsigned __int128 TNativeUInt128;

// An unsigned 128-bit integer in two 64-bit halves, for the portable extended arithmetic and the
// cosine and sine, which work on the halves as words: carries, shifts and leading zeros here, the
// product and the quotient from the compiler's integers.
struct TUInt128 {
    std::uint64_t Hi = 0;
    std::uint64_t Lo = 0;

    friend constexpr bool operator==(TUInt128, TUInt128) = default;
};

constexpr TUInt128 Add(TUInt128 a, TUInt128 b) {
    const std::uint64_t Lo = a.Lo + b.Lo;
    return {a.Hi + b.Hi + (Lo < a.Lo ? 1u : 0u), Lo};
}

constexpr TUInt128 Subtract(TUInt128 a, TUInt128 b) {
    return {a.Hi - b.Hi - (a.Lo < b.Lo ? 1u : 0u), a.Lo - b.Lo};
}

constexpr TUInt128 ShiftLeft(TUInt128 a, int n) {
    if (n == 0) {
        return a;
    }
    if (n >= 128) {
        return {};
    }
    if (n >= 64) {
        return {a.Lo << (n - 64), 0};
    }
    return {(a.Hi << n) | (a.Lo >> (64 - n)), a.Lo << n};
}

constexpr TUInt128 ShiftRight(TUInt128 a, int n) {
    if (n == 0) {
        return a;
    }
    if (n >= 128) {
        return {};
    }
    if (n >= 64) {
        return {0, a.Hi >> (n - 64)};
    }
    return {a.Hi >> n, (a.Lo >> n) | (a.Hi << (64 - n))};
}

// Shifts right by n, setting the lowest bit when any bit shifted out was set, so that a rounding
// made afterwards still sees that the value lay above the truncated one.
constexpr TUInt128 ShiftRightJamming(TUInt128 a, int n) {
    if (n == 0) {
        return a;
    }
    const TUInt128 Kept = ShiftRight(a, n);
    const bool Lost = !(ShiftLeft(Kept, n) == a) || n >= 128;
    return Lost && !(a == TUInt128{}) ? TUInt128{Kept.Hi, Kept.Lo | 1u} : Kept;
}

constexpr int LeadingZeros(TUInt128 a) {
    return a.Hi != 0 ? std::countl_zero(a.Hi) : 64 + std::countl_zero(a.Lo);
}

struct TQuotient64 {
    std::uint64_t Quotient;
    std::uint64_t Remainder;
};

// The exact product of two 64-bit integers.
constexpr TUInt128 Multiply(std::uint64_t a, std::uint64_t b) {
    const TNativeUInt128 p = static_cast<TNativeUInt128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

// N / d and its remainder for a 128-bit N whose high half is below d, so that the quotient fits
// 64 bits; the callers' divisors are significands, top bit set.
constexpr TQuotient64 DivideByNormalized(TUInt128 N, std::uint64_t d) {
    const TNativeUInt128 n = (static_cast<TNativeUInt128>(N.Hi) << 64) | N.Lo;
    return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
}

} // namespace plot
