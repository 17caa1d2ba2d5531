// A spin control's step, the range that bounds it, and how its text reads as a number.
#include "SpinValue.h"

#include "PlotState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using controls::TSpinArrow;

// The bounds come from the plot's own limits, but the expected values in the tables below are
// written out for 1..50. If either limit changes, those rows must be worked out again.
constexpr std::int32_t Min = plot::MinGridCount;
constexpr std::int32_t Max = plot::MaxGridCount;
// The ends of the 32-bit range: one step up from Largest has no 32-bit result, yet its row expects
// 50.
constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Smallest = std::numeric_limits<std::int32_t>::min();

struct TStepCase {
    std::int32_t Value;
    TSpinArrow Arrow;
    std::int32_t Expected;
};

// GoogleTest prints a failing row through this operator, for example as "20 up".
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

// Checks StepOf and SteppedValue together. The step is taken before the bounds apply: 0 up gives
// 1, while 99 down gives 98, which is brought to 50.
TEST_P(SteppedValueTest, StepLandsInTheRange) {
    const TStepCase& C = GetParam();
    EXPECT_EQ(controls::SteppedValue(C.Value, controls::StepOf(C.Arrow), Min, Max), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(GridRange, SteppedValueTest, testing::ValuesIn(StepCases));

// Number has 64 bits so that a row can lie beyond the 32-bit range. Largest + 1 must give 50; cut
// to 32 bits first, it would turn negative and give 1.
struct TRangeCase {
    std::int64_t Number;
    std::int32_t Expected;
};

std::ostream& operator<<(std::ostream& Out, const TRangeCase& C) {
    return Out << C.Number;
}

const std::vector<TRangeCase> RangeCases = {
    {1, 1}, {50, 50}, {20, 20}, {0, 1}, {51, 50}, {-1, 1}, {std::int64_t{Largest} + 1, 50},
};

class KeptInRangeTest : public testing::TestWithParam<TRangeCase> {};

TEST_P(KeptInRangeTest, NumberIsBroughtIntoTheRange) {
    EXPECT_EQ(controls::KeptInRange(GetParam().Number, Min, Max), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(GridRange, KeptInRangeTest, testing::ValuesIn(RangeCases));

struct TTextCase {
    const char* Text;
    std::int32_t Expected;
};

// The quotes make an empty or blank text visible in a failure message.
std::ostream& operator<<(std::ostream& Out, const TTextCase& C) {
    return Out << '"' << C.Text << '"';
}

// With Min = 1, the window's lower bound, so that a text without a number is told apart from 0.
const std::vector<TTextCase> TextCases = {
    {"20", 20},
    {"50", 50},
    {"0", 0},
    {"99", 99},
    {"-7", -7},
    {"+5", 5},
    {"-0", 0},
    {"007", 7},
    {" 42", 42},
    {"42 ", 42},
    {"\t\n 33 \r\v\f", 33},
    {"2147483647", Largest},
    {"-2147483648", Smallest},
    {"2147483648", Min},
    {"-2147483649", Min},
    {"99999999999999999999999", Min},
    {"", Min},
    {"   ", Min},
    {"+", Min},
    {"-", Min},
    {"+-3", Min},
    {"- 3", Min},
    {"1 2", Min},
    {"12a", Min},
    {"a12", Min},
    {"abc", Min},
    {"0x10", Min},
    {"1.5", Min},
    {"1e3", Min},
};

// The rows are plain ASCII, the same in every character type.
template <typename TString> TString Widened(const char* Text) {
    // Each char becomes one unit of the target string. That holds for ASCII only; a character of
    // several bytes would fall apart into its bytes.
    const std::string Narrow(Text);
    return TString(Narrow.begin(), Narrow.end());
}

class ValueOfTextTest : public testing::TestWithParam<TTextCase> {};

// Reading does not apply the window's range: "99" stays 99 and "-7" stays -7. A number outside 32
// bits is not brought to the nearest end either; "2147483648" counts as no number and gives Min.
TEST_P(ValueOfTextTest, ReadsTheSameNumberFromEachToolkitsText) {
    const TTextCase& C = GetParam();
    EXPECT_EQ(controls::ValueOfText(Widened<std::u16string>(C.Text), Min), C.Expected);
    EXPECT_EQ(controls::ValueOfText(Widened<std::wstring>(C.Text), Min), C.Expected);
}

INSTANTIATE_TEST_SUITE_P(GridRange, ValueOfTextTest, testing::ValuesIn(TextCases));

TEST(ValueOfTextTest, TextWithoutANumberReadsAsTheLowerBoundGiven) {
    // Bounds other than the table's 1 show that the fallback is the argument passed in and not a
    // fixed number.
    EXPECT_EQ(controls::ValueOfText(std::u16string_view(u""), -7), -7);
    EXPECT_EQ(controls::ValueOfText(std::wstring_view(L"x"), 30), 30);
    // Digits of other scripts are no decimal digits here.
    EXPECT_EQ(controls::ValueOfText(std::u16string_view(u"\u0664\u0662"), 1), 1);
}

// The stepping table uses only Up and Down, so None is checked here alone.
TEST(SpinStepTest, ArrowsStepByOneEachWayAndNoArrowNotAtAll) {
    EXPECT_EQ(controls::StepOf(TSpinArrow::Up), 1);
    EXPECT_EQ(controls::StepOf(TSpinArrow::Down), -1);
    EXPECT_EQ(controls::StepOf(TSpinArrow::None), 0);
}

} // namespace
