// cos and sin against MPFR's correctly rounded values at a 64-bit precision: at every coordinate
// the grid can reach, and at arguments from all over the doubles.
#include "ExtendedTrig.h"
#include "VertexMath.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using plot::TExtended;
using plot::TExtendedBits;

// MPFR's cos or sin of x rounded to nearest at 64 bits, as an extended value.
TExtendedBits Reference(double x, int (*Function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    mpfr_t Argument, Result;
    mpfr_init2(Argument, 53);
    mpfr_init2(Result, 64);
    mpfr_set_d(Argument, x, MPFR_RNDN);
    Function(Result, Argument, MPFR_RNDN);
    TExtendedBits Bits;
    if (mpfr_zero_p(Result)) {
        Bits = TExtended(mpfr_signbit(Result) ? -0.0 : 0.0).Bits();
    } else {
        mpz_t Significand;
        mpz_init(Significand);
        const long Exponent = mpfr_get_z_2exp(Significand, Result);
        std::uint64_t Magnitude = 0;
        mpz_export(&Magnitude, nullptr, -1, sizeof Magnitude, 0, 0, Significand);
        Bits = TExtended::FromParts(mpz_sgn(Significand) < 0, static_cast<std::int32_t>(Exponent),
                                    Magnitude)
                   .Bits();
        mpz_clear(Significand);
    }
    mpfr_clear(Argument);
    mpfr_clear(Result);
    return Bits;
}

std::string Show(TExtendedBits b) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%04x:%016llx", b.SignExponent,
                  static_cast<unsigned long long>(b.Significand));
    return Text;
}

void ExpectCorrectlyRounded(double x, const plot::TCosSin& Values) {
    const TExtendedBits Cos = Reference(x, mpfr_cos);
    const TExtendedBits Sin = Reference(x, mpfr_sin);
    EXPECT_EQ(Values.Cos.Bits(), Cos)
        << "cos " << std::hexfloat << x << ": " << Show(Values.Cos.Bits()) << " not " << Show(Cos);
    EXPECT_EQ(Values.Sin.Bits(), Sin)
        << "sin " << std::hexfloat << x << ": " << Show(Values.Sin.Bits()) << " not " << Show(Sin);
}

// Every x = i * dx + XMin (and likewise y) of grids of 1..50 intervals over -2..4, as the
// renderer forms them.
std::set<double> GridCoordinates() {
    std::set<double> Coordinates;
    for (std::int32_t Count = plot::MinGridCount; Count <= plot::MaxGridCount; ++Count) {
        const double Delta = plot::GridSpacing(-2.0, 4.0, static_cast<std::uint16_t>(Count));
        for (std::int32_t k = 0; k <= Count; ++k) {
            Coordinates.insert(plot::GridCoordinate(k, Delta, -2.0));
        }
    }
    return Coordinates;
}

TEST(CosSin, CorrectlyRoundedAtEveryGridCoordinate) {
    const std::set<double> Coordinates = GridCoordinates();
    ASSERT_EQ(Coordinates.size(), 825u);
    for (const double x : Coordinates) {
        ExpectCorrectlyRounded(x, plot::CosSin(x));
        ExpectCorrectlyRounded(x, {plot::Cos(x), plot::Sin(x)});
    }
}

// Families of arguments, each drawn from a generator of random bits.
struct TArguments {
    const char* Name;
    std::function<double(std::mt19937_64&)> Draw;
};

void PrintTo(const TArguments& Family, std::ostream* Out) {
    *Out << Family.Name;
}

double AnyFinite(std::mt19937_64& Rng) {
    for (;;) {
        const double x = std::bit_cast<double>(Rng());
        if (std::isfinite(x)) {
            return x;
        }
    }
}

double Scaled(std::mt19937_64& Rng, int Low, int High) {
    std::uniform_real_distribution<double> Unit(0.5, 1.0);
    std::uniform_int_distribution<int> Exponent(Low, High);
    const double x = std::ldexp(Unit(Rng), Exponent(Rng));
    return Rng() % 2 ? -x : x;
}

// Doubles next to multiples of pi/2, where the reduction cancels the most: k pi/2 rounded, and
// its neighbours. 6381956970095103 * 2^797 comes nearest of all doubles.
double NearMultipleOfHalfPi(std::mt19937_64& Rng) {
    if (Rng() % 4 == 0) {
        const double Nearest = std::ldexp(6381956970095103.0, 797);
        return std::nextafter(Nearest, Rng() % 2 ? 0.0 : 2 * Nearest);
    }
    const double k = static_cast<double>(Rng() % 1'000'000 + 1);
    double x = k * 1.5707963267948966;
    for (std::uint64_t Step = Rng() % 4; Step > 0; --Step) {
        x = std::nextafter(x, Rng() % 2 ? 0.0 : 1e300);
    }
    return x;
}

class CosSinAt : public testing::TestWithParam<TArguments> {};

TEST_P(CosSinAt, RandomArgumentsCorrectlyRounded) {
    std::mt19937_64 Rng(20261222);
    for (int K = 0; K < 4000; ++K) {
        const double x = GetParam().Draw(Rng);
        ExpectCorrectlyRounded(x, plot::CosSin(x));
        ExpectCorrectlyRounded(x, {plot::Cos(x), plot::Sin(x)});
        if (HasFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, CosSinAt,
    testing::Values(
        TArguments{"Grid",
                   [](std::mt19937_64& Rng) {
                       return std::uniform_real_distribution<double>(-2.0, 4.0)(Rng);
                   }},
        TArguments{"AroundQuarterPi", [](std::mt19937_64& Rng) { return Scaled(Rng, -1, 1); }},
        TArguments{"Moderate", [](std::mt19937_64& Rng) { return Scaled(Rng, -30, 60); }},
        TArguments{"Tiny", [](std::mt19937_64& Rng) { return Scaled(Rng, -1074, -30); }},
        TArguments{"Huge", [](std::mt19937_64& Rng) { return Scaled(Rng, 60, 1024); }},
        TArguments{"AnyFinite", AnyFinite},
        TArguments{"NearMultiplesOfHalfPi", NearMultipleOfHalfPi}),
    [](const testing::TestParamInfo<TArguments>& Info) { return Info.param.Name; });

// The wider evaluations, which CosSin takes only where two words leave the rounding undecided:
// each on its own must give the same values.
class CosSinInWords : public testing::TestWithParam<std::size_t> {};

TEST_P(CosSinInWords, AgreeWithMpfr) {
    std::mt19937_64 Rng(GetParam());
    for (int K = 0; K < 300; ++K) {
        const double x = K % 3 == 0   ? AnyFinite(Rng)
                         : K % 3 == 1 ? NearMultipleOfHalfPi(Rng)
                                      : std::uniform_real_distribution<double>(-2.0, 4.0)(Rng);
        if (x == 0.0) {
            continue;
        }
        const auto Values = plot::CosSinInWords(x, GetParam());
        ASSERT_TRUE(Values.has_value()) << std::hexfloat << x;
        ExpectCorrectlyRounded(x, *Values);
    }
}

INSTANTIATE_TEST_SUITE_P(Words, CosSinInWords, testing::Values(2, 4, 8, 16));

// Arguments whose cosine or sine lies within a few units 2^-128 of halfway between two extended
// values, so that two words cannot decide the rounding: cos(s 2^-32) = 1 - s^2 2^-65 + s^4
// 2^-128/24 for odd s, sin(3 2^-31) = 3 2^-31 - 9 2^-94 + ... They must take the retry and still be
// right.
struct TNearHalfway {
    const char* Name;
    double x;
};

void PrintTo(const TNearHalfway& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class NearHalfway : public testing::TestWithParam<TNearHalfway> {};

TEST_P(NearHalfway, TakeTheRetryAndRoundCorrectly) {
    const double x = GetParam().x;
    EXPECT_FALSE(plot::CosSinInWords(x, 2).has_value()) << std::hexfloat << x;
    const auto Wider = plot::CosSinInWords(x, 4);
    ASSERT_TRUE(Wider.has_value()) << std::hexfloat << x;
    ExpectCorrectlyRounded(x, *Wider);
    ExpectCorrectlyRounded(x, plot::CosSin(x));
    ExpectCorrectlyRounded(x, {plot::Cos(x), plot::Sin(x)});
}

INSTANTIATE_TEST_SUITE_P(Arguments, NearHalfway,
                         testing::Values(TNearHalfway{"Cos1", std::ldexp(1.0, -32)},
                                         TNearHalfway{"Cos3", std::ldexp(3.0, -32)},
                                         TNearHalfway{"Cos5", std::ldexp(5.0, -32)},
                                         TNearHalfway{"Cos7", std::ldexp(7.0, -32)},
                                         TNearHalfway{"CosMinus3", std::ldexp(-3.0, -32)},
                                         TNearHalfway{"Sin3", std::ldexp(3.0, -31)},
                                         TNearHalfway{"SinMinus3", std::ldexp(-3.0, -31)}),
                         [](const testing::TestParamInfo<TNearHalfway>& Info) {
                             return Info.param.Name;
                         });

// The rounding rule at the four edges of its undecided window around halfway, for the one word
// below the significand of a two-word step and the three of a four-word step.
struct TBelowBits {
    const char* Name;
    int Side;   // -1 below halfway, +1 above it
    int Beyond; // how many units beyond RoundingMargin from halfway: 0 on the window's edge
    bool Decided;
};

void PrintTo(const TBelowBits& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Halfway + Offset in Count words, lowest first, |Offset| below 2^63: halfway is the top bit of
// the highest word; below it, every lower word borrows.
std::vector<std::uint64_t> HalfwayPlus(std::size_t Count, std::int64_t Offset) {
    constexpr std::uint64_t Top = std::uint64_t{1} << 63;
    const auto Step = static_cast<std::uint64_t>(Offset < 0 ? -Offset : Offset);
    if (Count == 1) {
        return {Offset < 0 ? Top - Step : Top + Step};
    }
    std::vector<std::uint64_t> Words(Count, Offset < 0 ? ~std::uint64_t{0} : 0);
    Words.front() = Offset < 0 ? std::uint64_t{0} - Step : Step;
    Words.back() = Offset < 0 ? Top - 1 : Top;
    return Words;
}

class RoundingRule : public testing::TestWithParam<TBelowBits> {};

TEST_P(RoundingRule, DecidesOnlyOutsideTheMarginAroundHalfway) {
    const std::int64_t Offset =
        GetParam().Side * (static_cast<std::int64_t>(plot::RoundingMargin) + GetParam().Beyond);
    for (const std::size_t Words : {std::size_t{1}, std::size_t{3}}) {
        EXPECT_EQ(plot::DecidesRounding(HalfwayPlus(Words, Offset)), GetParam().Decided)
            << Words << " words, halfway " << std::showpos << Offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, RoundingRule,
                         testing::Values(TBelowBits{"JustBelowTheWindow", -1, 1, true},
                                         TBelowBits{"LowerEdge", -1, 0, false},
                                         TBelowBits{"UpperEdge", 1, 0, false},
                                         TBelowBits{"JustAboveTheWindow", 1, 1, true}),
                         [](const testing::TestParamInfo<TBelowBits>& Info) {
                             return Info.param.Name;
                         });

TEST(CosSin, ZerosAndNonFiniteArguments) {
    EXPECT_EQ(plot::CosSin(0.0).Cos.Bits(), TExtended(1).Bits());
    EXPECT_EQ(plot::CosSin(0.0).Sin.Bits(), TExtended(0.0).Bits());
    EXPECT_EQ(plot::CosSin(-0.0).Sin.Bits(), TExtended(-0.0).Bits());
    for (const double x :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        const plot::TCosSin Values = plot::CosSin(x);
        EXPECT_FALSE(Values.Cos == Values.Cos) << x;
        EXPECT_FALSE(Values.Sin == Values.Sin) << x;
    }
}

} // namespace
