// The portable extended arithmetic against the x87's, operation by operation, on random and edge
// operands; and the 128-bit helper it rests on against the compiler's 128-bit integers.
#include "PortableExtended.h"
#include "HardwareExtended.h"
#include "UInt128.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using plot::TExtendedBits;
using plot::TPortableExtended;

// Everything up to the #endif compares with the hardware, where long double is the format.
#if LDBL_MANT_DIG == 64

bool IsNaN(TExtendedBits b) {
    return (b.SignExponent & 0x7FFF) == 0x7FFF && (b.Significand << 1) != 0;
}

std::string Show(TExtendedBits b) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%04x:%016llx", b.SignExponent,
                  static_cast<unsigned long long>(b.Significand));
    return Text;
}

// Random encodings of one family of operands.
TExtendedBits Encoding(std::uint16_t SignExponent, std::uint64_t Significand) {
    const bool Subnormal = (SignExponent & 0x7FFF) == 0;
    const std::uint64_t Top = std::uint64_t{1} << 63;
    return {SignExponent, Subnormal ? Significand & ~Top : Significand | Top};
}

std::uint16_t Signed(std::mt19937_64& Rng, int Biased) {
    return static_cast<std::uint16_t>((Rng() % 2 ? 0x8000 : 0) | Biased);
}

// A significand of few bits, so that products are exact or exactly halfway.
std::uint64_t Short(std::mt19937_64& Rng) {
    const int Bits = 1 + static_cast<int>(Rng() % 40);
    return (Rng() | 1u) << (64 - Bits) | (std::uint64_t{1} << 63);
}

struct TOperands {
    const char* Name;
    std::function<std::pair<TExtendedBits, TExtendedBits>(std::mt19937_64&)> Draw;
};

void PrintTo(const TOperands& Family, std::ostream* Out) {
    *Out << Family.Name;
}

std::pair<TExtendedBits, TExtendedBits> AnyPair(std::mt19937_64& Rng) {
    return {Encoding(Signed(Rng, static_cast<int>(Rng() % 0x7FFF)), Rng()),
            Encoding(Signed(Rng, static_cast<int>(Rng() % 0x7FFF)), Rng())};
}

// Exponents a few apart: alignments by 0..70 bits, cancellations, ties after alignment.
std::pair<TExtendedBits, TExtendedBits> ClosePair(std::mt19937_64& Rng) {
    const int a = 16383 + static_cast<int>(Rng() % 200) - 100;
    const int b = a + static_cast<int>(Rng() % 141) - 70;
    const std::uint64_t s = Rng();
    // Now and then the same significand, or one a unit apart.
    const std::uint64_t t = Rng() % 4 == 0 ? s + Rng() % 3 - 1 : Rng();
    return {Encoding(Signed(Rng, a), s), Encoding(Signed(Rng, b), t)};
}

// Integers of 64 bits plus small odd ones: sums exactly halfway between two representable values.
std::pair<TExtendedBits, TExtendedBits> TiePair(std::mt19937_64& Rng) {
    const TExtendedBits Big{static_cast<std::uint16_t>(16383 + 64 + Rng() % 3),
                            Rng() | (std::uint64_t{1} << 63)};
    const TExtendedBits Small =
        TPortableExtended(static_cast<std::int64_t>(Rng() % 16) * 2 + 1 - 16).Bits();
    return {Big, Small};
}

std::pair<TExtendedBits, TExtendedBits> ShortPair(std::mt19937_64& Rng) {
    const int a = 16383 + static_cast<int>(Rng() % 64) - 32;
    const int b = 16383 + static_cast<int>(Rng() % 64) - 32;
    return {Encoding(Signed(Rng, a), Short(Rng)), Encoding(Signed(Rng, b), Short(Rng))};
}

// Near the bottom of the range: subnormal operands and results, gradual underflow.
std::pair<TExtendedBits, TExtendedBits> TinyPair(std::mt19937_64& Rng) {
    const int a = static_cast<int>(Rng() % 80);
    const int b =
        Rng() % 2 ? static_cast<int>(Rng() % 80) : 16383 + static_cast<int>(Rng() % 80) - 40;
    return {Encoding(Signed(Rng, a), Rng() >> (Rng() % 64)), Encoding(Signed(Rng, b), Rng())};
}

// Near the top: overflow to infinity, rounding up into it.
std::pair<TExtendedBits, TExtendedBits> HugePair(std::mt19937_64& Rng) {
    const int a = 0x7FFE - static_cast<int>(Rng() % 40);
    const int b =
        Rng() % 2 ? 0x7FFE - static_cast<int>(Rng() % 40) : 16383 + static_cast<int>(Rng() % 40);
    return {Encoding(Signed(Rng, a), Rng() % 2 ? ~std::uint64_t{0} : Rng()),
            Encoding(Signed(Rng, b), Rng())};
}

// Zeros, infinities, NaNs against anything.
std::pair<TExtendedBits, TExtendedBits> SpecialPair(std::mt19937_64& Rng) {
    const std::vector<TExtendedBits> Specials{{0x0000, 0},
                                              {0x8000, 0},
                                              {0x7FFF, std::uint64_t{1} << 63},
                                              {0xFFFF, std::uint64_t{1} << 63},
                                              {0x7FFF, 0xC000'0000'0000'0000u},
                                              {0x3FFF, std::uint64_t{1} << 63}};
    const TExtendedBits a = Specials[Rng() % Specials.size()];
    const TExtendedBits b = Rng() % 2 ? Specials[Rng() % Specials.size()] : AnyPair(Rng).first;
    return Rng() % 2 ? std::pair{a, b} : std::pair{b, a};
}

using plot::THardwareExtended;

// The hardware type gives the format's bits only while the x87 rounds to a 64-bit significand,
// to nearest: the control word as the runtime leaves it, and the arithmetic that depends on it.
TEST(HardwareExtended, TheX87RoundsToA64BitSignificandToNearest) {
#if defined(__x86_64__) || defined(__i386__)
    std::uint16_t Control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(Control));
    EXPECT_EQ((Control >> 8) & 3u, 3u) << "precision control, 3 for 64 bits";
    EXPECT_EQ((Control >> 10) & 3u, 0u) << "rounding control, 0 for to nearest";
#endif
    const THardwareExtended One(1);
    const THardwareExtended LastBit =
        THardwareExtended::FromParts(false, -126, std::uint64_t{1} << 63);
    EXPECT_NE((One + LastBit).Bits(), One.Bits()) << "1 + 2^-63 kept";
    EXPECT_EQ((One + LastBit / 2).Bits(), One.Bits()) << "1 + 2^-64, a tie, to even";
    EXPECT_NE((One + LastBit / 2 * 3).Bits(), (One + LastBit).Bits()) << "1 + 3 2^-64 rounds up";
}

void ExpectSameResult(TExtendedBits Portable, TExtendedBits Hardware, const char* Operation,
                      TExtendedBits a, TExtendedBits b) {
    if (IsNaN(Hardware)) {
        EXPECT_TRUE(IsNaN(Portable)) << Operation << ' ' << Show(a) << ' ' << Show(b);
        return;
    }
    EXPECT_EQ(Portable, Hardware) << Operation << ' ' << Show(a) << ' ' << Show(b) << " gave "
                                  << Show(Portable) << " not " << Show(Hardware);
}

class PortableExtendedOn : public testing::TestWithParam<TOperands> {};

TEST_P(PortableExtendedOn, EveryOperationGivesTheHardwareBits) {
    std::mt19937_64 Rng(20261222);
    for (int K = 0; K < 20000 && !HasFailure(); ++K) {
        const auto [aBits, bBits] = GetParam().Draw(Rng);
        const TPortableExtended pa = TPortableExtended::FromBits(aBits);
        const TPortableExtended pb = TPortableExtended::FromBits(bBits);
        const THardwareExtended ha = THardwareExtended::FromBits(aBits);
        const THardwareExtended hb = THardwareExtended::FromBits(bBits);
        ExpectSameResult((pa + pb).Bits(), (ha + hb).Bits(), "+", aBits, bBits);
        ExpectSameResult((pa - pb).Bits(), (ha - hb).Bits(), "-", aBits, bBits);
        ExpectSameResult((pa * pb).Bits(), (ha * hb).Bits(), "*", aBits, bBits);
        ExpectSameResult((pa / pb).Bits(), (ha / hb).Bits(), "/", aBits, bBits);
        ExpectSameResult((-pa).Bits(), (-ha).Bits(), "neg", aBits, bBits);
        EXPECT_EQ(pa == pb, ha == hb) << Show(aBits) << " == " << Show(bBits);
        EXPECT_EQ(pa != pb, ha != hb) << Show(aBits) << " != " << Show(bBits);
        EXPECT_EQ(pa < pb, ha < hb) << Show(aBits) << " < " << Show(bBits);
        EXPECT_EQ(pa <= pb, ha <= hb) << Show(aBits) << " <= " << Show(bBits);
        EXPECT_EQ(pa > pb, ha > hb) << Show(aBits) << " > " << Show(bBits);
        EXPECT_EQ(pa >= pb, ha >= hb) << Show(aBits) << " >= " << Show(bBits);
        const double pd = pa.ToDouble();
        const double hd = ha.ToDouble();
        if (std::isnan(hd)) {
            EXPECT_TRUE(std::isnan(pd)) << Show(aBits);
        } else {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(pd), std::bit_cast<std::uint64_t>(hd))
                << "to double " << Show(aBits);
        }
        EXPECT_EQ(pa.RoundToInt64(), ha.RoundToInt64()) << "to integer " << Show(aBits);
        EXPECT_EQ(pa.IsFinite(), ha.IsFinite()) << Show(aBits);
        EXPECT_EQ(pa.IsPowerOfTwo(), ha.IsPowerOfTwo()) << Show(aBits);
    }
}

INSTANTIATE_TEST_SUITE_P(Operands, PortableExtendedOn,
                         testing::Values(TOperands{"Any", AnyPair}, TOperands{"Close", ClosePair},
                                         TOperands{"Ties", TiePair},
                                         TOperands{"ExactProducts", ShortPair},
                                         TOperands{"Tiny", TinyPair}, TOperands{"Huge", HugePair},
                                         TOperands{"Special", SpecialPair}),
                         [](const testing::TestParamInfo<TOperands>& Info) {
                             return Info.param.Name;
                         });

// Values the plot's integers and doubles give: conversions in, and rounding to integers with ties
// between them.
TEST(PortableExtended, ConversionsGiveTheHardwareBits) {
    std::mt19937_64 Rng(5);
    for (int K = 0; K < 50000 && !HasFailure(); ++K) {
        const double d = std::bit_cast<double>(Rng());
        const TExtendedBits FromDouble = THardwareExtended(d).Bits();
        if (std::isnan(d)) {
            EXPECT_TRUE(IsNaN(TPortableExtended(d).Bits()));
        } else {
            EXPECT_EQ(TPortableExtended(d).Bits(), FromDouble) << std::hexfloat << d;
        }
        const auto i64 = static_cast<std::int64_t>(Rng() >> (Rng() % 64));
        const std::int64_t Integer = Rng() % 2 ? i64 : -i64;
        EXPECT_EQ(TPortableExtended(Integer).Bits(), THardwareExtended(Integer).Bits()) << Integer;
        const auto i32 = static_cast<std::int32_t>(Rng());
        EXPECT_EQ(TPortableExtended(i32).Bits(), THardwareExtended(i32).Bits()) << i32;
        // Halves and near-halves of integers of every size, for the rounding to 64-bit integers.
        const double Half = std::ldexp(static_cast<double>(Integer % (std::int64_t{1} << 52)) + 0.5,
                                       static_cast<int>(Rng() % 16) - 2);
        EXPECT_EQ(TPortableExtended(Half).RoundToInt64(), THardwareExtended(Half).RoundToInt64())
            << std::hexfloat << Half;
    }
    for (const std::int64_t Edge : {std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max(), std::int64_t{0}}) {
        EXPECT_EQ(TPortableExtended(Edge).Bits(), THardwareExtended(Edge).Bits()) << Edge;
        EXPECT_EQ(TPortableExtended(Edge).RoundToInt64(), THardwareExtended(Edge).RoundToInt64());
    }
}

// Values from their parts, a significand with its top bit set times a power of two: exact in
// the normal range, at its two ends and beyond them (rounded into the subnormals, or infinite).
TEST(PortableExtended, FromPartsGivesTheHardwareBits) {
    std::mt19937_64 Rng(11);
    // -16445 and 16320 put the value's biased exponent at 1 and at 0x7FFE.
    const std::vector<std::int32_t> Edges{-16445 - 70, -16446, -16445, -16444, 16319, 16320, 16321};
    for (int K = 0; K < 20000 && !HasFailure(); ++K) {
        const bool Negative = Rng() % 2 != 0;
        const std::int32_t Exponent = K < 4 * static_cast<int>(Edges.size())
                                          ? Edges[static_cast<std::size_t>(K / 4)]
                                          : static_cast<std::int32_t>(Rng() % (2 * 16500)) - 16500;
        const std::uint64_t Significand = Rng() | (std::uint64_t{1} << 63);
        EXPECT_EQ(TPortableExtended::FromParts(Negative, Exponent, Significand).Bits(),
                  THardwareExtended::FromParts(Negative, Exponent, Significand).Bits())
            << Negative << ' ' << Exponent << ' ' << Significand;
    }
}

#endif

// Products at the top of the subnormals, exact as the format defines them, and where long double
// is the format the x87's own.
struct TExactProduct {
    const char* Name;
    TExtendedBits a;
    TExtendedBits b;
    TExtendedBits Product;
};

void PrintTo(const TExactProduct& Case, std::ostream* Out) {
    *Out << Case.Name;
}

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;
// The largest subnormal, (2^63 - 1) 2^-16445, and the smallest normal, 2^63 2^-16445.
constexpr TExtendedBits LargestSubnormal{0x0000, TopBit - 1};
constexpr TExtendedBits SmallestNormal{0x0001, TopBit};
// 1 + 2^-63 and 1 - 2^-64, the neighbours of 1.
constexpr TExtendedBits JustAboveOne{0x3FFF, TopBit | 1};
constexpr TExtendedBits JustBelowOne{0x3FFE, ~std::uint64_t{0}};

class ExactProduct : public testing::TestWithParam<TExactProduct> {};

TEST_P(ExactProduct, GivesTheFormatsBits) {
    const TExactProduct& Case = GetParam();
    const TPortableExtended p =
        TPortableExtended::FromBits(Case.a) * TPortableExtended::FromBits(Case.b);
    EXPECT_EQ(p.Bits(), Case.Product);
#if LDBL_MANT_DIG == 64
    const plot::THardwareExtended h =
        plot::THardwareExtended::FromBits(Case.a) * plot::THardwareExtended::FromBits(Case.b);
    EXPECT_EQ(p.Bits(), h.Bits());
#endif
}

INSTANTIATE_TEST_SUITE_P(
    TopOfTheSubnormals, ExactProduct,
    testing::Values(
        // (2^63 - 1)(1 + 2^-63) = 2^63 - 2^-63: rounds up out of the subnormals, so the exponent
        // field becomes 1.
        TExactProduct{"RoundsUpToTheSmallestNormal", LargestSubnormal, JustAboveOne,
                      SmallestNormal},
        TExactProduct{"NegativeRoundsUpToTheSmallestNormal",
                      {0x8000, LargestSubnormal.Significand},
                      JustAboveOne,
                      {0x8001, SmallestNormal.Significand}},
        // (2^63 - 1)(1 - 2^-64) = 2^63 - 3/2 + 2^-64: just nearer 2^63 - 1, still subnormal.
        TExactProduct{"StaysTheLargestSubnormal", LargestSubnormal, JustBelowOne,
                      LargestSubnormal}),
    [](const testing::TestParamInfo<TExactProduct>& Info) { return Info.param.Name; });

TEST(PortableExtended, RoundsTiesToEvenAndOverflowsToInfinity) {
    const TPortableExtended Two63(std::int64_t{1} << 62);
    const TPortableExtended Big = Two63 * 4;       // 2^64: the unit in the last place is 2
    EXPECT_EQ((Big + 1).Bits(), Big.Bits());       // halfway, to even
    EXPECT_EQ((Big + 3).Bits(), (Big + 4).Bits()); // halfway, to even
    EXPECT_EQ((Big + 1).RoundToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(TPortableExtended(2.5).RoundToInt64(), 2);
    EXPECT_EQ(TPortableExtended(-3.5).RoundToInt64(), -4);
    const TPortableExtended Largest = TPortableExtended::FromBits({0x7FFE, ~std::uint64_t{0}});
    EXPECT_FALSE((Largest * 2).IsFinite());
    EXPECT_EQ((Largest * 2).Bits(), (TPortableExtended(1.0) / 0.0).Bits());
    EXPECT_EQ((TPortableExtended(1) / 3 * 3).Bits(), TPortableExtended(1).Bits());
    EXPECT_EQ(TPortableExtended(0.1).ToDouble(), 0.1);
}

__extension__ typedef unsigned __int128 Native;

Native ToNative(plot::TUInt128 a) {
    return (static_cast<Native>(a.Hi) << 64) | a.Lo;
}

// The shifts and the jamming of the halves, and the product and the quotient split into them.
TEST(UInt128, ProductsQuotientsAndShiftsMatchTheCompilersIntegers) {
    std::mt19937_64 Rng(3);
    for (int K = 0; K < 100000; ++K) {
        const std::uint64_t a = Rng() >> (Rng() % 64);
        const std::uint64_t b = Rng() >> (Rng() % 64);
        ASSERT_EQ(ToNative(plot::Multiply(a, b)), static_cast<Native>(a) * b) << a << ' ' << b;
        const std::uint64_t d = Rng() | (std::uint64_t{1} << 63);
        const plot::TUInt128 n{Rng() % d, Rng()};
        const plot::TQuotient64 q = plot::DivideByNormalized(n, d);
        ASSERT_EQ(q.Quotient, static_cast<std::uint64_t>(ToNative(n) / d));
        ASSERT_EQ(q.Remainder, static_cast<std::uint64_t>(ToNative(n) % d));
        const int s = static_cast<int>(Rng() % 128);
        ASSERT_EQ(ToNative(plot::ShiftLeft(n, s)), ToNative(n) << s);
        ASSERT_EQ(ToNative(plot::ShiftRight(n, s)), ToNative(n) >> s);
        const Native Jammed = ToNative(plot::ShiftRightJamming(n, s));
        ASSERT_EQ(Jammed >> 1, (ToNative(n) >> s) >> 1);
        ASSERT_EQ(Jammed & 1,
                  ((ToNative(n) >> s) & 1) | (((ToNative(n) >> s) << s) != ToNative(n)));
    }
}

} // namespace
