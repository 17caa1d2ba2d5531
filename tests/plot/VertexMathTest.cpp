// The plain rules of one vertex: the pixel rounding and the surface's height.
#include "VertexMath.h"
#include "ExtendedTrig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

TEST(RoundToPixel, NearestTiesToEvenKeepingTheLow32Bits) {
    const std::vector<std::pair<plot::TExtended, std::int32_t>> Cases{
        {60.5, 60},
        {61.5, 62},
        {-2.5, -2},
        {-3.5, -4},
        {0.49, 0},
        {106.594, 107},
        {std::int64_t{4294967296} + 5, 5},
        {std::int64_t{2147483648}, -2147483647 - 1},
        {-0.5, 0},
        {std::int64_t{-2147483649}, 2147483647},
        {plot::TExtended(std::int64_t{1} << 62) * 4 + 1, 0}}; // no 64-bit integer: indefinite
    for (const auto& [In, Out] : Cases) {
        EXPECT_EQ(plot::RoundToPixel(In), Out) << In.ToDouble();
    }
}

TEST(SurfaceZ, FirstVertexValues) {
    const double z = plot::SurfaceZ(-2.0, -2.0);
    EXPECT_NEAR(z, 0.0756802, 1e-7);
    const plot::TCosSin Two = plot::CosSin(-2.0);
    EXPECT_EQ(z, (Two.Cos * Two.Sin / 5).ToDouble());
    // x enters only the cosine, y the sine and the denominator.
    EXPECT_EQ(plot::SurfaceZ(0.0, 1.0), (plot::CosSin(1.0).Sin / 2).ToDouble());
    EXPECT_NEAR((z + 2.0) / 4.0, 0.5189201, 1e-7);
}

} // namespace
