#pragma once

#include <bit>
#include <cstdint>

namespace plot {

// An unsigned 128-bit integer in two 64-bit halves, for the portable extended arithmetic and the
// cosine and sine: written with 64-bit integers, so that it builds everywhere, compilers without a
// 128-bit integer type (MSVC) included.
struct TUInt128 {
    std::uint64_t Hi = 0;
    std::uint64_t Lo = 0;

    friend constexpr bool operator==(TUInt128, TUInt128) = default;
};

constexpr bool Less(TUInt128 a, TUInt128 b) {
    return a.Hi != b.Hi ? a.Hi < b.Hi : a.Lo < b.Lo;
}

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

// The exact product of two 64-bit integers, from four products of 32-bit halves.
constexpr TUInt128 MultiplyByHalves(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t LL = aLo * bLo, LH = aLo * bHi, HL = aHi * bLo, HH = aHi * bHi;
    const std::uint64_t Middle = (LL >> 32) + (LH & 0xFFFFFFFFu) + (HL & 0xFFFFFFFFu);
    return {HH + (LH >> 32) + (HL >> 32) + (Middle >> 32), (Middle << 32) | (LL & 0xFFFFFFFFu)};
}

struct TQuotient64 {
    std::uint64_t Quotient;
    std::uint64_t Remainder;
};

// N / d for a 128-bit N whose high half is below d, so that the quotient fits 64 bits: long
// division a bit at a time. d must have its top bit set (the callers' divisors are significands),
// which keeps every partial remainder below 2^64 after its doubling but for the bit shifted out.
constexpr TQuotient64 DivideBitByBit(TUInt128 N, std::uint64_t d) {
    std::uint64_t Remainder = N.Hi;
    std::uint64_t Quotient = 0;
    for (int Bit = 63; Bit >= 0; --Bit) {
        const bool Carry = (Remainder >> 63) != 0;
        Remainder = (Remainder << 1) | ((N.Lo >> Bit) & 1u);
        Quotient <<= 1;
        if (Carry || Remainder >= d) {
            Remainder -= d;
            Quotient |= 1u;
        }
    }
    return {Quotient, Remainder};
}

// The product and the quotient the arithmetic uses: the compiler's own 128-bit integers where it
// has them (far quicker), the portable forms above elsewhere. The tests hold the two to the same
// results.
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 TNativeUInt128;

constexpr TUInt128 Multiply(std::uint64_t a, std::uint64_t b) {
    const TNativeUInt128 p = static_cast<TNativeUInt128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

constexpr TQuotient64 DivideByNormalized(TUInt128 N, std::uint64_t d) {
    const TNativeUInt128 n = (static_cast<TNativeUInt128>(N.Hi) << 64) | N.Lo;
    return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
}
#else
constexpr TUInt128 Multiply(std::uint64_t a, std::uint64_t b) {
    return MultiplyByHalves(a, b);
}

constexpr TQuotient64 DivideByNormalized(TUInt128 N, std::uint64_t d) {
    return DivideBitByBit(N, d);
}
#endif

} // namespace plot
