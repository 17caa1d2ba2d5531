#pragma once

#include <cstdint>

namespace plot {

// The 80-bit extended format's encoding: sign and 15-bit biased exponent, then the 64-bit
// significand with its integer bit explicit.
struct TExtendedBits {
    std::uint16_t SignExponent = 0;
    std::uint64_t Significand = 0;

    friend constexpr bool operator==(TExtendedBits, TExtendedBits) = default;
};

// The 80-bit extended format in integer arithmetic, for targets whose long double is something
// else: on canonical encodings every operation gives the bits the x87 unit gives with a 64-bit
// precision and rounding to nearest, ties to even, subnormal results and infinities included. A
// NaN result is the x87 default NaN (its payload is of no concern to the program). Canonical
// means the integer bit is clear where the exponent field is 0 (zeros and subnormals) and set
// everywhere else; every result is canonical, and so is every value the program builds. The
// others (pseudo-denormals, unnormals, pseudo-infinities and pseudo-NaNs) only FromBits can make,
// and what the arithmetic gives for them is left open.
class TPortableExtended {
  public:
    constexpr TPortableExtended() = default;
    TPortableExtended(std::int32_t v) : TPortableExtended(static_cast<std::int64_t>(v)) {}
    TPortableExtended(std::int64_t v);
    TPortableExtended(double v);

    static constexpr TPortableExtended FromBits(TExtendedBits Bits) {
        TPortableExtended e;
        e.Bits_ = Bits;
        return e;
    }
    // (-1)^Negative * Significand * 2^Exponent, with Significand's top bit set; exact where the
    // exponent is in the normal range.
    static TPortableExtended FromParts(bool Negative, std::int32_t Exponent,
                                       std::uint64_t Significand);

    constexpr TExtendedBits Bits() const { return Bits_; }

    // Rounded to the nearest double, ties to even.
    double ToDouble() const;
    // Rounded to the nearest integer, ties to even; the x87's integer indefinite, -2^63, when the
    // result does not fit or the value is not a number.
    std::int64_t RoundToInt64() const;
    bool IsFinite() const;
    // Whether the magnitude is 2^k for some k.
    bool IsPowerOfTwo() const;

    friend TPortableExtended operator+(TPortableExtended a, TPortableExtended b);
    friend TPortableExtended operator-(TPortableExtended a, TPortableExtended b);
    friend TPortableExtended operator*(TPortableExtended a, TPortableExtended b);
    friend TPortableExtended operator/(TPortableExtended a, TPortableExtended b);
    friend TPortableExtended operator-(TPortableExtended a);
    friend bool operator==(TPortableExtended a, TPortableExtended b);
    friend bool operator<(TPortableExtended a, TPortableExtended b);
    friend bool operator!=(TPortableExtended a, TPortableExtended b) { return !(a == b); }
    friend bool operator>(TPortableExtended a, TPortableExtended b) { return b < a; }
    friend bool operator<=(TPortableExtended a, TPortableExtended b) { return a < b || a == b; }
    friend bool operator>=(TPortableExtended a, TPortableExtended b) { return b <= a; }

  private:
    TExtendedBits Bits_{};
};

} // namespace plot
