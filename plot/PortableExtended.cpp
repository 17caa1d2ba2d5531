#include "PortableExtended.h"

#include "UInt128.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace plot {

namespace {

constexpr std::int32_t Bias = 16383;
constexpr std::int32_t MaxBiased = 0x7FFF;
constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
constexpr std::int64_t IntegerIndefinite = std::numeric_limits<std::int64_t>::min();

enum class TKind { Zero, Finite, Infinite, NaN };

// A value taken apart: Significand * 2^(Exponent - 63) with the significand's top bit set when
// finite, subnormal encodings normalised.
struct TUnpacked {
    TKind Kind = TKind::Zero;
    bool Negative = false;
    std::int32_t Exponent = 0;
    std::uint64_t Significand = 0;
};

TUnpacked Unpack(TExtendedBits Bits) {
    const bool Negative = (Bits.SignExponent >> 15) != 0;
    const std::int32_t Biased = Bits.SignExponent & MaxBiased;
    const std::uint64_t Significand = Bits.Significand;
    if (Biased == MaxBiased) {
        return {(Significand << 1) == 0 ? TKind::Infinite : TKind::NaN, Negative, 0, 0};
    }
    if (Significand == 0) {
        return {TKind::Zero, Negative, 0, 0};
    }
    // Subnormals share the smallest normal exponent; normalising them moves it down.
    const std::int32_t Exponent = (Biased == 0 ? 1 : Biased) - Bias;
    const int Shift = std::countl_zero(Significand);
    return {TKind::Finite, Negative, Exponent - Shift, Significand << Shift};
}

constexpr TExtendedBits Infinity(bool Negative) {
    return {static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | MaxBiased), TopBit};
}

constexpr TExtendedBits Zero(bool Negative) {
    return {static_cast<std::uint16_t>(Negative ? 0x8000 : 0), 0};
}

// The x87's default NaN, what an invalid operation gives.
constexpr TExtendedBits DefaultNaN() {
    return {0xFFFF, 0xC000'0000'0000'0000u};
}

TExtendedBits WithSign(bool Negative, std::int32_t Biased, std::uint64_t Significand) {
    return {static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | Biased), Significand};
}

// M * 2^E, M nonzero (its lowest bit possibly standing for bits shifted out below it), rounded
// once to the format: to nearest, ties to even, gradually underflowing, overflowing to infinity.
TExtendedBits RoundAndPack(bool Negative, std::int32_t E, TUInt128 M) {
    const int Shift = LeadingZeros(M);
    M = ShiftLeft(M, Shift);
    std::int32_t Biased = E - Shift + 127 + Bias;
    if (Biased >= MaxBiased) {
        return Infinity(Negative);
    }
    if (Biased <= 0) {
        // Subnormal: the significand is M's top 64 bits once shifted to the smallest exponent.
        M = ShiftRightJamming(M, static_cast<int>(std::min<std::int32_t>(1 - Biased, 128)));
        Biased = 0;
    }
    std::uint64_t Significand = M.Hi;
    if (M.Lo > TopBit || (M.Lo == TopBit && (Significand & 1u) != 0)) {
        ++Significand;
        if (Significand == 0) {
            Significand = TopBit;
            ++Biased;
        } else if (Biased == 0 && (Significand & TopBit) != 0) {
            Biased = 1; // rounded up out of the subnormals
        }
    }
    if (Biased >= MaxBiased) {
        return Infinity(Negative);
    }
    return WithSign(Negative, Significand == 0 ? 0 : Biased, Significand);
}

// -1, 0 or 1 as |a| is below, equal to or above |b|, neither a NaN.
int CompareMagnitudes(const TUnpacked& a, const TUnpacked& b) {
    if (a.Kind != b.Kind) {
        return a.Kind < b.Kind ? -1 : 1;
    }
    if (a.Kind != TKind::Finite) {
        return 0;
    }
    if (a.Exponent != b.Exponent) {
        return a.Exponent < b.Exponent ? -1 : 1;
    }
    return a.Significand == b.Significand ? 0 : (a.Significand < b.Significand ? -1 : 1);
}

// -1, 0 or 1 as a is below, equal to or above b, neither a NaN.
int Compare(const TUnpacked& a, const TUnpacked& b) {
    const bool aNegative = a.Negative && a.Kind != TKind::Zero;
    const bool bNegative = b.Negative && b.Kind != TKind::Zero;
    if (aNegative != bNegative) {
        return aNegative ? -1 : 1;
    }
    const int Magnitude = CompareMagnitudes(a, b);
    return aNegative ? -Magnitude : Magnitude;
}

TExtendedBits Sum(TExtendedBits aBits, TExtendedBits bBits) {
    TUnpacked a = Unpack(aBits);
    TUnpacked b = Unpack(bBits);
    if (a.Kind == TKind::NaN || b.Kind == TKind::NaN) {
        return DefaultNaN();
    }
    if (a.Kind == TKind::Infinite || b.Kind == TKind::Infinite) {
        if (a.Kind == b.Kind && a.Negative != b.Negative) {
            return DefaultNaN();
        }
        return Infinity(a.Kind == TKind::Infinite ? a.Negative : b.Negative);
    }
    if (a.Kind == TKind::Zero || b.Kind == TKind::Zero) {
        if (a.Kind == b.Kind) {
            return Zero(a.Negative && b.Negative);
        }
        return a.Kind == TKind::Zero ? bBits : aBits;
    }
    if (CompareMagnitudes(a, b) < 0) {
        std::swap(a, b);
    }
    // Both significands one bit below the top of 128, the smaller aligned to the larger with its
    // lost bits jammed into the lowest: 63 bits below the rounding point leave a cancellation of
    // one bit, the most an inexact alignment (by two or more) can cause, far from that bit.
    const TUInt128 Larger = ShiftLeft(TUInt128{0, a.Significand}, 63);
    const int Distance = static_cast<int>(std::min<std::int32_t>(a.Exponent - b.Exponent, 128));
    const TUInt128 Smaller = ShiftRightJamming(ShiftLeft(TUInt128{0, b.Significand}, 63), Distance);
    if (a.Negative == b.Negative) {
        return RoundAndPack(a.Negative, a.Exponent - 126, Add(Larger, Smaller));
    }
    const TUInt128 Difference = Subtract(Larger, Smaller);
    if (Difference == TUInt128{}) {
        return Zero(false);
    }
    return RoundAndPack(a.Negative, a.Exponent - 126, Difference);
}

TExtendedBits Product(TExtendedBits aBits, TExtendedBits bBits) {
    const TUnpacked a = Unpack(aBits);
    const TUnpacked b = Unpack(bBits);
    const bool Negative = a.Negative != b.Negative;
    if (a.Kind == TKind::NaN || b.Kind == TKind::NaN) {
        return DefaultNaN();
    }
    if (a.Kind == TKind::Infinite || b.Kind == TKind::Infinite) {
        if (a.Kind == TKind::Zero || b.Kind == TKind::Zero) {
            return DefaultNaN();
        }
        return Infinity(Negative);
    }
    if (a.Kind == TKind::Zero || b.Kind == TKind::Zero) {
        return Zero(Negative);
    }
    return RoundAndPack(Negative, a.Exponent + b.Exponent - 126,
                        Multiply(a.Significand, b.Significand));
}

TExtendedBits Quotient(TExtendedBits aBits, TExtendedBits bBits) {
    const TUnpacked a = Unpack(aBits);
    const TUnpacked b = Unpack(bBits);
    const bool Negative = a.Negative != b.Negative;
    if (a.Kind == TKind::NaN || b.Kind == TKind::NaN) {
        return DefaultNaN();
    }
    if (a.Kind == b.Kind && (a.Kind == TKind::Infinite || a.Kind == TKind::Zero)) {
        return DefaultNaN();
    }
    if (a.Kind == TKind::Infinite || b.Kind == TKind::Zero) {
        return Infinity(Negative);
    }
    if (a.Kind == TKind::Zero || b.Kind == TKind::Infinite) {
        return Zero(Negative);
    }
    // Two steps of long division give a 128-bit quotient whose first bit is set; the remainder
    // left, jammed into its lowest bit, tells the rounding whether anything follows.
    const bool NotBelow = a.Significand >= b.Significand;
    const TUInt128 Dividend =
        NotBelow ? ShiftLeft(TUInt128{0, a.Significand}, 63) : TUInt128{a.Significand, 0};
    const TQuotient64 High = DivideByNormalized(Dividend, b.Significand);
    const TQuotient64 Low = DivideByNormalized(TUInt128{High.Remainder, 0}, b.Significand);
    const TUInt128 M{High.Quotient, Low.Quotient | (Low.Remainder != 0 ? 1u : 0u)};
    return RoundAndPack(Negative, a.Exponent - b.Exponent - (NotBelow ? 127 : 128), M);
}

} // namespace

TPortableExtended::TPortableExtended(std::int64_t v) {
    if (v != 0) {
        const auto Bits = static_cast<std::uint64_t>(v);
        Bits_ = RoundAndPack(v < 0, 0, TUInt128{0, v < 0 ? 0 - Bits : Bits});
    }
}

TPortableExtended::TPortableExtended(double v) {
    const auto Bits = std::bit_cast<std::uint64_t>(v);
    const bool Negative = (Bits >> 63) != 0;
    const auto Biased = static_cast<std::int32_t>((Bits >> 52) & 0x7FF);
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
    if (Biased == 0x7FF) {
        // A NaN keeps its payload, made quiet, as the x87 load does.
        Bits_ = Fraction == 0
                    ? Infinity(Negative)
                    : WithSign(Negative, MaxBiased, 0xC000'0000'0000'0000u | (Fraction << 11));
    } else if (Biased == 0) {
        Bits_ =
            Fraction == 0 ? Zero(Negative) : RoundAndPack(Negative, -1074, TUInt128{0, Fraction});
    } else {
        Bits_ =
            RoundAndPack(Negative, Biased - 1075, TUInt128{0, Fraction | (std::uint64_t{1} << 52)});
    }
}

TPortableExtended TPortableExtended::FromParts(bool Negative, std::int32_t Exponent,
                                               std::uint64_t Significand) {
    return FromBits(RoundAndPack(Negative, Exponent, TUInt128{0, Significand}));
}

double TPortableExtended::ToDouble() const {
    const TUnpacked u = Unpack(Bits_);
    const std::uint64_t Sign = u.Negative ? TopBit : 0;
    switch (u.Kind) {
    case TKind::Zero:
        return std::bit_cast<double>(Sign);
    case TKind::Infinite:
        return std::bit_cast<double>(Sign | 0x7FF0'0000'0000'0000u);
    case TKind::NaN:
        return std::bit_cast<double>(Sign | 0x7FF8'0000'0000'0000u |
                                     (Bits_.Significand << 1 >> 12));
    case TKind::Finite:
        break;
    }
    const std::int32_t Biased = u.Exponent + 1023;
    if (Biased >= 0x7FF) {
        return std::bit_cast<double>(Sign | 0x7FF0'0000'0000'0000u);
    }
    // The bits dropped: 11 for a normal result, more for a subnormal one.
    const std::int32_t Dropped = Biased >= 1 ? 11 : 11 + 1 - Biased;
    if (Dropped > 64) {
        return std::bit_cast<double>(Sign); // below half the smallest subnormal
    }
    const std::uint64_t Kept = Dropped == 64 ? 0 : u.Significand >> Dropped;
    const std::uint64_t Rest =
        Dropped == 64 ? u.Significand : u.Significand & ((std::uint64_t{1} << Dropped) - 1);
    const std::uint64_t Half = std::uint64_t{1} << (Dropped - 1);
    // For a normal result the integer bit adds one to the exponent field; a carry of the rounding
    // runs on into the exponent, up to infinity, as the encoding is laid out for.
    std::uint64_t Result =
        Biased >= 1 ? ((static_cast<std::uint64_t>(Biased) - 1) << 52) + Kept : Kept;
    if (Rest > Half || (Rest == Half && (Kept & 1u) != 0)) {
        ++Result;
    }
    return std::bit_cast<double>(Sign | Result);
}

std::int64_t TPortableExtended::RoundToInt64() const {
    const TUnpacked u = Unpack(Bits_);
    if (u.Kind == TKind::Zero) {
        return 0;
    }
    if (u.Kind != TKind::Finite || u.Exponent >= 63) {
        return IntegerIndefinite;
    }
    std::uint64_t Magnitude = 0;
    if (u.Exponent == -1) {
        Magnitude = u.Significand == TopBit ? 0 : 1; // 1/2 goes to the even 0
    } else if (u.Exponent >= 0) {
        const int Dropped = 63 - u.Exponent;
        const std::uint64_t Kept = Dropped == 0 ? u.Significand : u.Significand >> Dropped;
        const std::uint64_t Rest =
            Dropped == 0 ? 0 : u.Significand & ((std::uint64_t{1} << Dropped) - 1);
        const std::uint64_t Half = Dropped == 0 ? 0 : std::uint64_t{1} << (Dropped - 1);
        Magnitude = Kept + (Dropped != 0 && (Rest > Half || (Rest == Half && (Kept & 1u) != 0)));
    }
    if (Magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return IntegerIndefinite; // also -2^63 itself, which has the same bits
    }
    const auto Signed = static_cast<std::int64_t>(Magnitude);
    return u.Negative ? -Signed : Signed;
}

bool TPortableExtended::IsFinite() const {
    return (Bits_.SignExponent & MaxBiased) != MaxBiased;
}

bool TPortableExtended::IsPowerOfTwo() const {
    const TUnpacked u = Unpack(Bits_);
    return u.Kind == TKind::Finite && u.Significand == TopBit;
}

TPortableExtended operator+(TPortableExtended a, TPortableExtended b) {
    return TPortableExtended::FromBits(Sum(a.Bits_, b.Bits_));
}

TPortableExtended operator-(TPortableExtended a, TPortableExtended b) {
    return a + -b;
}

TPortableExtended operator*(TPortableExtended a, TPortableExtended b) {
    return TPortableExtended::FromBits(Product(a.Bits_, b.Bits_));
}

TPortableExtended operator/(TPortableExtended a, TPortableExtended b) {
    return TPortableExtended::FromBits(Quotient(a.Bits_, b.Bits_));
}

TPortableExtended operator-(TPortableExtended a) {
    TExtendedBits Bits = a.Bits_;
    Bits.SignExponent ^= 0x8000;
    return TPortableExtended::FromBits(Bits);
}

bool operator==(TPortableExtended a, TPortableExtended b) {
    const TUnpacked ua = Unpack(a.Bits_);
    const TUnpacked ub = Unpack(b.Bits_);
    return ua.Kind != TKind::NaN && ub.Kind != TKind::NaN && Compare(ua, ub) == 0;
}

bool operator<(TPortableExtended a, TPortableExtended b) {
    const TUnpacked ua = Unpack(a.Bits_);
    const TUnpacked ub = Unpack(b.Bits_);
    return ua.Kind != TKind::NaN && ub.Kind != TKind::NaN && Compare(ua, ub) < 0;
}

} // namespace plot
