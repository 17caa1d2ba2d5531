/*
 * Checks that points keep their coordinates and that subtracting one point from another wraps at
 * 32 bits, then tests the wrapping helpers directly at the limits of the range.
 */
#include "Point.h"
#include "Wrap32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

using plot::AxisVector;
using plot::MakePoint;
using plot::TPoint;

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

TEST(MakePoint, KeepsBothCoordinatesNegativeOnesIncluded) {
    const TPoint P = MakePoint(-3, 7);
    EXPECT_EQ(P.X, -3);
    EXPECT_EQ(P.Y, 7);
    EXPECT_EQ(MakePoint(Min32, Max32), (TPoint{Min32, Max32}));
}

struct AxisCase {
    const char* Name;
    TPoint Origin, Tip, Expected;
};

void PrintTo(const AxisCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class AxisVectorTest : public testing::TestWithParam<AxisCase> {};

// The order of the arguments matters: the origin comes first and is subtracted from the tip, so
// swapping them flips both signs.
TEST_P(AxisVectorTest, IsTipMinusOriginWrappingAt32Bits) {
    const AxisCase& C = GetParam();
    EXPECT_EQ(AxisVector(C.Origin, C.Tip), C.Expected);
}

// In FarHandles the true difference is 4000000000; less 2^32 that is -294967296. In WrapsAboveMax,
// Max32 - (-1) is 2^31, which wraps to Min32.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisVectorTest,
    testing::ValuesIn(std::vector<AxisCase>{
        {"DefaultXAxis", {100, 200}, {20, 300}, {-80, 100}},
        {"Swapped", {20, 300}, {100, 200}, {80, -100}},
        {"EqualPoints", {7, -7}, {7, -7}, {0, 0}},
        {"DefaultZAxis", {100, 200}, {100, 20}, {0, -180}},
        {"WrapsAboveMax", {-1, Min32}, {Max32, 1}, {Min32, Min32 + 1}},
        {"WrapsBelowMin", {1, Max32}, {Min32, -2}, {Max32, Max32}},
        {"FarHandles", {-2'000'000'000, 0}, {2'000'000'000, 0}, {-294'967'296, 0}},
    }),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Wrap32, AddSubAndLow32WrapLikeTwosComplement) {
    EXPECT_EQ(plot::WrapAdd(Max32, 1), Min32);
    EXPECT_EQ(plot::WrapAdd(Min32, -1), Max32);
    EXPECT_EQ(plot::WrapSub(Min32, 1), Max32);
    EXPECT_EQ(plot::WrapSub(Max32, -1), Min32);
    EXPECT_EQ(plot::WrapSub(5, 7), -2);
    EXPECT_EQ(plot::Low32(std::int64_t{1} << 32), 0);
    EXPECT_EQ(plot::Low32((std::int64_t{1} << 32) + 5), 5);
    // Low32 keeps the low 32 bits and reads them as signed, so 2^31 becomes Min32, while 2^32 + 5
    // above loses its upper part and leaves 5.
    EXPECT_EQ(plot::Low32(std::int64_t{Max32} + 1), Min32);
    EXPECT_EQ(plot::Low32(-(std::int64_t{1} << 32) - 1), -1);
}

} // namespace
