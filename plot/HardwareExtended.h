#pragma once

#include "PortableExtended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if LDBL_MANT_DIG == 64

namespace plot {

// The 80-bit extended format where long double is that format: each operation one instruction
// of the x87 unit, whose control word the program leaves as the C runtime sets it, at a 64-bit
// precision and rounding to nearest (the tests check that on every target that uses this type).
// The same interface, and the same bits, as TPortableExtended.
class THardwareExtended {
  public:
    constexpr THardwareExtended() = default;
    constexpr THardwareExtended(std::int32_t v) : Value_(v) {}
    constexpr THardwareExtended(std::int64_t v) : Value_(static_cast<long double>(v)) {}
    constexpr THardwareExtended(double v) : Value_(v) {}

    static THardwareExtended FromBits(TExtendedBits Bits) {
        long double v = 0.0L;
        std::memcpy(&v, &Bits.Significand, sizeof Bits.Significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof Bits.Significand,
                    &Bits.SignExponent, sizeof Bits.SignExponent);
        return FromLongDouble(v);
    }
    static THardwareExtended FromParts(bool Negative, std::int32_t Exponent,
                                       std::uint64_t Significand) {
        // With the top bit set and the exponent in the normal range the encoding is the parts
        // themselves: put together directly, exactly what ldexp gives, without its call.
        const std::int64_t Biased = std::int64_t{Exponent} + 63 + 16383;
        if ((Significand >> 63) != 0 && Biased >= 1 && Biased <= 0x7FFE) {
            return FromBits(
                {static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | Biased), Significand});
        }
        const long double Magnitude = std::ldexp(static_cast<long double>(Significand), Exponent);
        return FromLongDouble(Negative ? -Magnitude : Magnitude);
    }

    TExtendedBits Bits() const {
        TExtendedBits Bits;
        std::memcpy(&Bits.Significand, &Value_, sizeof Bits.Significand);
        std::memcpy(&Bits.SignExponent,
                    reinterpret_cast<const unsigned char*>(&Value_) + sizeof Bits.Significand,
                    sizeof Bits.SignExponent);
        return Bits;
    }

    double ToDouble() const { return static_cast<double>(Value_); }
    // llrintl rounds in the current mode, which the program never leaves: to nearest, ties to
    // even. Built without errno for maths functions, it is one inline instruction on x86, and
    // gives the integer indefinite when the result does not fit.
    std::int64_t RoundToInt64() const { return std::llrint(Value_); }
    bool IsFinite() const { return std::isfinite(Value_); }
    bool IsPowerOfTwo() const {
        int Exponent = 0;
        return std::isfinite(Value_) && std::fabs(std::frexp(Value_, &Exponent)) == 0.5L;
    }

    friend THardwareExtended operator+(THardwareExtended a, THardwareExtended b) {
        return FromLongDouble(a.Value_ + b.Value_);
    }
    friend THardwareExtended operator-(THardwareExtended a, THardwareExtended b) {
        return FromLongDouble(a.Value_ - b.Value_);
    }
    friend THardwareExtended operator*(THardwareExtended a, THardwareExtended b) {
        return FromLongDouble(a.Value_ * b.Value_);
    }
    friend THardwareExtended operator/(THardwareExtended a, THardwareExtended b) {
        return FromLongDouble(a.Value_ / b.Value_);
    }
    friend THardwareExtended operator-(THardwareExtended a) { return FromLongDouble(-a.Value_); }
    friend bool operator==(THardwareExtended a, THardwareExtended b) {
        return a.Value_ == b.Value_;
    }
    friend bool operator!=(THardwareExtended a, THardwareExtended b) {
        return a.Value_ != b.Value_;
    }
    friend bool operator<(THardwareExtended a, THardwareExtended b) { return a.Value_ < b.Value_; }
    friend bool operator>(THardwareExtended a, THardwareExtended b) { return a.Value_ > b.Value_; }
    friend bool operator<=(THardwareExtended a, THardwareExtended b) {
        return a.Value_ <= b.Value_;
    }
    friend bool operator>=(THardwareExtended a, THardwareExtended b) {
        return a.Value_ >= b.Value_;
    }

  private:
    static constexpr THardwareExtended FromLongDouble(long double v) {
        THardwareExtended e;
        e.Value_ = v;
        return e;
    }

    long double Value_ = 0.0L;
};

} // namespace plot

#endif
