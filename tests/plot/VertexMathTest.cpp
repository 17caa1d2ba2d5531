// The double-precision path for vertices against the extended-precision definition: wherever the
// quick path says it is sure, its pixel must be the exact one, above all next to half-integers.
#include "VertexMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

using plot::TPoint;
using plot::TQuickBounds;

// One vertex's parts: its column's and its row's.
struct TVertexParts {
    long double Cos, Sin, Denominator, PartialX, PartialY, OffsetX, OffsetY;
};

constexpr double ZMin = -2.0;
constexpr double ZMax = 2.0;

// The largest magnitudes of a one-vertex grid.
plot::TPartMagnitudes MagnitudesOf(const TVertexParts& V) {
    return {std::fabs(static_cast<double>(V.Cos)),
            std::fabs(static_cast<double>(V.Sin)) / static_cast<double>(V.Denominator),
            std::fabs(static_cast<double>(V.PartialX)),
            std::fabs(static_cast<double>(V.PartialY)),
            std::fabs(static_cast<double>(V.OffsetX)),
            std::fabs(static_cast<double>(V.OffsetY))};
}

struct TQuickResult {
    bool Sure;
    TPoint Pixel;
};

TQuickResult Quick(const TVertexParts& V, TPoint ZAxis) {
    const TQuickBounds Bounds =
        plot::MakeQuickBounds(plot::MakeUnitScale(ZMin, ZMax), ZAxis, MagnitudesOf(V));
    if (!Bounds.Usable) {
        return {false, {}};
    }
    const double Cos = static_cast<double>(V.Cos);
    const double PartialX = static_cast<double>(V.PartialX);
    const double PartialY = static_cast<double>(V.PartialY);
    double X = 0.0, Y = 0.0, Slack = 0.0;
    const bool Sure =
        plot::QuickRow(Bounds, 1, &Cos, &PartialX, &PartialY, static_cast<double>(V.Sin),
                       static_cast<double>(V.Denominator), static_cast<double>(V.OffsetX),
                       static_cast<double>(V.OffsetY), &X, &Y, &Slack);
    return {Sure, {static_cast<std::int32_t>(X), static_cast<std::int32_t>(Y)}};
}

TPoint Exact(const TVertexParts& V, TPoint ZAxis) {
    const plot::TColumnParts Column{V.Cos, V.PartialX, V.PartialY};
    TPoint Pixel;
    double W = 0.0;
    plot::ExactRow(plot::MakeUnitScale(ZMin, ZMax), ZAxis, &Column, 1,
                   {V.Sin, V.Denominator, V.OffsetX, V.OffsetY}, &W, &Pixel);
    return Pixel;
}

// The extended value of X before its rounding, as ExactRow forms it.
long double ExactX(const TVertexParts& V, TPoint ZAxis) {
    const double z = plot::SurfaceZFromParts(V.Cos, V.Sin, V.Denominator);
    const long double w = plot::UnitOf(z, plot::MakeUnitScale(ZMin, ZMax));
    return (V.PartialX + V.OffsetX) + ZAxis.X * w;
}

std::string Describe(const TVertexParts& V, TPoint ZAxis) {
    char Text[256];
    std::snprintf(Text, sizeof Text, "cos %.21Lg sin %.21Lg den %.21Lg px %.21Lg ox %.21Lg z %d",
                  V.Cos, V.Sin, V.Denominator, V.PartialX, V.OffsetX, ZAxis.X);
    return Text;
}

// Vertices of the surface's kind whose X the adjustment puts within Distance of a half-integer
// (exactly on it for 0), on either side. The quick path may decline them; what it is sure of must
// be exact, and far enough from the half-integer it must be sure.
class QuickVertexNearHalfIntegers : public testing::TestWithParam<long double> {};

TEST_P(QuickVertexNearHalfIntegers, SureMeansExact) {
    const long double Distance = GetParam();
    std::mt19937_64 Rng(20261222);
    std::uniform_real_distribution<double> Unit(-1.0, 1.0);
    std::uniform_real_distribution<double> Coordinate(-2.0, 4.0);
    std::uniform_int_distribution<std::int32_t> Axis(-600, 600);
    std::uniform_int_distribution<std::int32_t> Target(-2000, 2000);
    int Sure = 0;
    constexpr int Trials = 20000;
    for (int K = 0; K < Trials; ++K) {
        const long double y = Coordinate(Rng);
        TVertexParts V{std::cos(static_cast<long double>(Coordinate(Rng))),
                       std::sin(y),
                       y * y + 1.0L,
                       0.0L,
                       Axis(Rng) * static_cast<long double>(static_cast<double>(Unit(Rng))) + 200,
                       Axis(Rng) * static_cast<long double>(static_cast<double>(Unit(Rng))),
                       Axis(Rng) * static_cast<long double>(static_cast<double>(Unit(Rng)))};
        const TPoint ZAxis{Axis(Rng), Axis(Rng)};
        const long double Half = Target(Rng) + 0.5L + (K % 2 == 0 ? Distance : -Distance);
        // Partial so that X lands on Half, give or take the rounding of the adjustment itself.
        V.PartialX = Half - (ExactX(V, ZAxis) - V.PartialX);
        const TQuickResult Q = Quick(V, ZAxis);
        if (Q.Sure) {
            ++Sure;
            ASSERT_EQ(Q.Pixel, Exact(V, ZAxis))
                << Describe(V, ZAxis) << " exact X " << static_cast<double>(ExactX(V, ZAxis));
        }
    }
    if (Distance >= 1e-9L) {
        EXPECT_EQ(Sure, Trials) << "the quick path declined vertices far from any tie";
    }
    if (Distance == 0.0L) {
        EXPECT_LT(Sure, Trials / 100) << "the quick path took exact ties";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, QuickVertexNearHalfIntegers,
                         testing::Values(0.0L, 1e-18L, 1e-16L, 1e-14L, 1e-13L, 1e-12L, 1e-11L,
                                         1e-9L, 1e-3L, 0.25L));

TEST(QuickBounds, DeclinedForRangesAndReachesItCannotHandle) {
    const TVertexParts Near{0.5L, 0.5L, 2.0L, 100.0L, 100.0L, 20.0L, 20.0L};
    const TPoint ZAxis{0, -120};
    EXPECT_TRUE(
        plot::MakeQuickBounds(plot::MakeUnitScale(ZMin, ZMax), ZAxis, MagnitudesOf(Near)).Usable);
    // A z range of width 3: w is a true quotient, not a product with a reciprocal.
    EXPECT_FALSE(
        plot::MakeQuickBounds(plot::MakeUnitScale(-2.0, 1.0), ZAxis, MagnitudesOf(Near)).Usable);
    // Far handles: coordinates past 2^30 do not fit the candidates' conversion.
    TVertexParts Far = Near;
    Far.PartialX = 2e9L;
    EXPECT_FALSE(
        plot::MakeQuickBounds(plot::MakeUnitScale(ZMin, ZMax), ZAxis, MagnitudesOf(Far)).Usable);
    EXPECT_FALSE(plot::MakeQuickBounds(plot::MakeUnitScale(ZMin, ZMax), TPoint{0, 2'147'483'647},
                                       MagnitudesOf(Near))
                     .Usable);
}

} // namespace
