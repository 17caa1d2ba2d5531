// The rows of vertices against the plain rule: wherever the quick double-precision path says it is
// sure, its pixel must be the exact one, above all next to half-integers; and the exact fallback
// must be the plain rule itself there, to the last bit of each sum.
#include "FastRow.h"
#include "ExtendedTrig.h"
#include "VertexMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using plot::TPoint;
using plot::TQuickBounds;

// One vertex's parts: its column's and its row's.
struct TVertexParts {
    plot::TExtended Cos, Sin, Denominator, PartialX, PartialY, OffsetX, OffsetY;
};

constexpr double ZMin = -2.0;
constexpr double ZMax = 2.0;

// The largest magnitudes of a one-vertex grid.
plot::TPartMagnitudes MagnitudesOf(const TVertexParts& V) {
    return {
        std::fabs(V.Cos.ToDouble()),      std::fabs(V.Sin.ToDouble()) / V.Denominator.ToDouble(),
        std::fabs(V.PartialX.ToDouble()), std::fabs(V.PartialY.ToDouble()),
        std::fabs(V.OffsetX.ToDouble()),  std::fabs(V.OffsetY.ToDouble())};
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
    const double Cos = V.Cos.ToDouble();
    const double PartialX = V.PartialX.ToDouble();
    const double PartialY = V.PartialY.ToDouble();
    double X = 0.0, Y = 0.0, Slack = 0.0;
    const bool Sure = plot::QuickRow(Bounds, 1, &Cos, &PartialX, &PartialY, V.Sin.ToDouble(),
                                     V.Denominator.ToDouble(), V.OffsetX.ToDouble(),
                                     V.OffsetY.ToDouble(), &X, &Y, &Slack);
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

// The plain rule's X before its rounding: z from the parts, w by the z range's quotient, then the
// sum in the rule's order, ((Axes[0].X * u + Handles[0].X) + Axes[1].X * v) + Axes[2].X * w.
plot::TExtended PlainX(const TVertexParts& V, TPoint ZAxis) {
    const double z = plot::SurfaceZFromParts(V.Cos, V.Sin, V.Denominator);
    const plot::TExtended w = plot::UnitOfRange(z, ZMin, ZMax);
    return (V.PartialX + V.OffsetX) + plot::TExtended(ZAxis.X) * w;
}

std::string Describe(const TVertexParts& V, TPoint ZAxis) {
    char Text[256];
    std::snprintf(Text, sizeof Text, "cos %.17g sin %.17g den %.17g px %.17g ox %.17g z %d",
                  V.Cos.ToDouble(), V.Sin.ToDouble(), V.Denominator.ToDouble(),
                  V.PartialX.ToDouble(), V.OffsetX.ToDouble(), ZAxis.X);
    return Text;
}

// A vertex whose X was aimed at Target + 1/2, give or take a distance.
struct TNearHalfVertex {
    TVertexParts V;
    TPoint ZAxis;
    std::int32_t Target;
    plot::TExtended Half;
};

constexpr int Trials = 20000;

// Vertices of the surface's kind whose X the adjustment puts within Distance of a half-integer,
// on either side; for 0, exactly on it wherever the adjustment can be exact, and within a few
// units of the sum's last place elsewhere. The same vertices for every test of one distance.
std::vector<TNearHalfVertex> NearHalfVertices(double Distance) {
    std::mt19937_64 Rng(20261222);
    std::uniform_real_distribution<double> Unit(-1.0, 1.0);
    std::uniform_real_distribution<double> Coordinate(-2.0, 4.0);
    std::uniform_int_distribution<std::int32_t> Axis(-600, 600);
    std::uniform_int_distribution<std::int32_t> Target(-2000, 2000);
    std::vector<TNearHalfVertex> Vertices;
    for (int K = 0; K < Trials; ++K) {
        const double y = Coordinate(Rng);
        TVertexParts V{plot::CosSin(Coordinate(Rng)).Cos,
                       plot::CosSin(y).Sin,
                       plot::YSquaredPlusOne(y),
                       0,
                       plot::TExtended(Axis(Rng)) * Unit(Rng) + 200,
                       plot::TExtended(Axis(Rng)) * Unit(Rng),
                       plot::TExtended(Axis(Rng)) * Unit(Rng)};
        const TPoint ZAxis{Axis(Rng), Axis(Rng)};
        const std::int32_t Below = Target(Rng);
        const plot::TExtended Half =
            plot::TExtended(Below) + 0.5 + (K % 2 == 0 ? Distance : -Distance);
        // Partial so that X lands on Half, then once more by what the first adjustment's own
        // rounding left over.
        V.PartialX = Half - (PlainX(V, ZAxis) - V.PartialX);
        V.PartialX = V.PartialX + (Half - PlainX(V, ZAxis));
        Vertices.push_back({V, ZAxis, Below, Half});
    }
    return Vertices;
}

// Near a tie the quick path may decline a vertex; what it is sure of must be exact, and far
// enough from the half-integer it must be sure.
class QuickVertexNearHalfIntegers : public testing::TestWithParam<double> {};

TEST_P(QuickVertexNearHalfIntegers, SureMeansExact) {
    const double Distance = GetParam();
    int Sure = 0;
    for (const TNearHalfVertex& N : NearHalfVertices(Distance)) {
        const TQuickResult Q = Quick(N.V, N.ZAxis);
        if (Q.Sure) {
            ++Sure;
            ASSERT_EQ(Q.Pixel, Exact(N.V, N.ZAxis))
                << Describe(N.V, N.ZAxis) << " exact X " << PlainX(N.V, N.ZAxis).ToDouble();
        }
    }
    if (Distance >= 1e-9) {
        EXPECT_EQ(Sure, Trials) << "the quick path declined vertices far from any tie";
    }
    if (Distance == 0.0) {
        EXPECT_LT(Sure, Trials / 100) << "the quick path took exact ties";
    }
}

// What the quick path declines goes to the fallback, so at the same vertices the fallback must
// give the plain rule's pixel: an exact tie goes to the even neighbour, and next to one the last
// bit of the sum decides, which only the rule's order of additions gives.
TEST_P(QuickVertexNearHalfIntegers, FallbackGivesThePlainRulesPixel) {
    int Ties = 0;
    for (const TNearHalfVertex& N : NearHalfVertices(GetParam())) {
        const plot::TExtended X = PlainX(N.V, N.ZAxis);
        std::int32_t Expected = plot::RoundToPixel(X);
        if (X == plot::TExtended(N.Target) + 0.5) {
            ++Ties;
            Expected = N.Target % 2 == 0 ? N.Target : N.Target + 1;
        }
        ASSERT_EQ(Exact(N.V, N.ZAxis).X, Expected)
            << Describe(N.V, N.ZAxis) << " plain X " << X.ToDouble() << " aimed at "
            << N.Half.ToDouble();
    }
    if (GetParam() == 0.0) {
        EXPECT_GT(Ties, Trials / 4) << "too few vertices on an exact tie";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, QuickVertexNearHalfIntegers,
                         testing::Values(0.0, 1e-18, 1e-16, 1e-14, 1e-13, 1e-12, 1e-11, 1e-9, 1e-3,
                                         0.25));

TEST(QuickBounds, DeclinedForRangesAndReachesItCannotHandle) {
    const TVertexParts Near{0.5, 0.5, 2.0, 100.0, 100.0, 20.0, 20.0};
    const TPoint ZAxis{0, -120};
    EXPECT_TRUE(
        plot::MakeQuickBounds(plot::MakeUnitScale(ZMin, ZMax), ZAxis, MagnitudesOf(Near)).Usable);
    // A z range of width 3: w is a true quotient, not a product with a reciprocal.
    EXPECT_FALSE(
        plot::MakeQuickBounds(plot::MakeUnitScale(-2.0, 1.0), ZAxis, MagnitudesOf(Near)).Usable);
    // Far handles: coordinates past 2^30 do not fit the candidates' conversion.
    TVertexParts Far = Near;
    Far.PartialX = 2e9;
    EXPECT_FALSE(
        plot::MakeQuickBounds(plot::MakeUnitScale(ZMin, ZMax), ZAxis, MagnitudesOf(Far)).Usable);
    EXPECT_FALSE(plot::MakeQuickBounds(plot::MakeUnitScale(ZMin, ZMax), TPoint{0, 2'147'483'647},
                                       MagnitudesOf(Near))
                     .Usable);
}

// The prepared scale multiplies by the reciprocal where the width is a power of two: the same
// bits as the quotient of the plain rule, on both sides of every range.
TEST(UnitOfScale, EqualsUnitOfRange) {
    std::mt19937_64 Rng(7);
    std::uniform_real_distribution<double> Value(-5.0, 5.0);
    const std::vector<std::pair<double, double>> Ranges{
        {-2.0, 2.0}, {-2.0, 1.0}, {0.0, 1.0}, {-1e-300, 1e-300}, {-3.0, 5.0}, {0.1, 0.35}};
    for (const auto& [Min, Max] : Ranges) {
        const plot::TUnitScale Scale = plot::MakeUnitScale(Min, Max);
        for (int K = 0; K < 2000; ++K) {
            const double v = K % 10 == 0 ? Min : Value(Rng);
            ASSERT_EQ(plot::UnitOfScale(v, Scale), plot::UnitOfRange(v, Min, Max))
                << v << " in " << Min << ".." << Max;
        }
    }
}

} // namespace
