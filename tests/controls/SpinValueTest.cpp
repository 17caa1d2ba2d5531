// A spin control's step and the range that bounds it.
#include "SpinValue.h"

#include "PlotState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

using controls::TSpinArrow;

constexpr std::int32_t Min = plot::MinGridCount;
constexpr std::int32_t Max = plot::MaxGridCount;
// One step up from here no longer fits in 32 bits. A sum that wrapped would become Smallest and be
// bounded to 1, so the case that expects 50 notices it.
constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Smallest = std::numeric_limits<std::int32_t>::min();

// Value may start outside the range. The step is taken first and the sum bounded after: 99 down is
// 98, which becomes 50, and -7 down is -8, which becomes 1.
struct TStepCase {
    std::int32_t Value;
    TSpinArrow Arrow;
    std::int32_t Expected;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it, so it must
// stay in the namespace of TStepCase.
std::ostream& operator<<(std::ostream& Out, const TStepCase& C) {
    return Out << C.Value << (C.Arrow == TSpinArrow::Up ? " up" : " down");
}

// Worked by hand for the window's range, 1..50.
const std::vector<TStepCase> StepCases = {
    {20, TSpinArrow::Up, 21},      {20, TSpinArrow::Down, 19},      {49, TSpinArrow::Up, 50},
    {50, TSpinArrow::Up, 50},      {2, TSpinArrow::Down, 1},        {1, TSpinArrow::Down, 1},
    {1, TSpinArrow::Up, 2},        {50, TSpinArrow::Down, 49},      {0, TSpinArrow::Up, 1},
    {-7, TSpinArrow::Down, 1},     {99, TSpinArrow::Down, 50},      {99, TSpinArrow::Up, 50},
    {Largest, TSpinArrow::Up, 50}, {Smallest, TSpinArrow::Down, 1},
};

class SteppedValueTest : public testing::TestWithParam<TStepCase> {};

TEST_P(SteppedValueTest, StepLandsInTheRange) {
    const TStepCase& C = GetParam();
    EXPECT_EQ(controls::SteppedValue(C.Value, controls::StepOf(C.Arrow), Min, Max), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(GridRange, SteppedValueTest, testing::ValuesIn(StepCases));

// Number is 64 bits wide so that a case can lie beyond what a 32-bit value holds.
struct TRangeCase {
    std::int64_t Number;
    std::int32_t Expected;
};

std::ostream& operator<<(std::ostream& Out, const TRangeCase& C) {
    return Out << C.Number;
}

// The braces widen Largest before 1 is added. Adding first would overflow the 32-bit type.
const std::vector<TRangeCase> RangeCases = {
    {1, 1}, {50, 50}, {20, 20}, {0, 1}, {51, 50}, {-1, 1}, {std::int64_t{Largest} + 1, 50},
};

class KeptInRangeTest : public testing::TestWithParam<TRangeCase> {};

TEST_P(KeptInRangeTest, NumberIsBroughtIntoTheRange) {
    EXPECT_EQ(controls::KeptInRange(GetParam().Number, Min, Max), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(GridRange, KeptInRangeTest, testing::ValuesIn(RangeCases));

// The step table has no case for None, so its zero step is checked only here.
TEST(SpinStepTest, ArrowsStepByOneEachWayAndNoArrowNotAtAll) {
    EXPECT_EQ(controls::StepOf(TSpinArrow::Up), 1);
    EXPECT_EQ(controls::StepOf(TSpinArrow::Down), -1);
    EXPECT_EQ(controls::StepOf(TSpinArrow::None), 0);
}

} // namespace
