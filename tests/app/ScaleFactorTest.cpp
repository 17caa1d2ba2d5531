/*
 * Checks how ScaleFactorRefusal judges the text of a scale setting: no answer for a usable value,
 * one line of explanation for any other.
 */
#include "ScaleFactor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCase {
    std::string Value;
    bool Usable;
};

class ScaleFactor : public testing::TestWithParam<TCase> {};

// A usable scale gives no line; any other gives one line that quotes the value and says the
// window starts at scale 1.
TEST_P(ScaleFactor, OnlyAFiniteScaleWithinTheBoundsIsUsed) {
    const TCase& Case = GetParam();
    const auto Refusal = ScaleFactorRefusal(Case.Value);
    EXPECT_EQ(!Refusal.has_value(), Case.Usable) << Case.Value;
    if (Refusal) {
        EXPECT_EQ(Refusal->find('\n'), std::string::npos) << *Refusal;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(Refusal->rfind("surface-plot: QT_SCALE_FACTOR=\"", 0), 0u) << *Refusal;
        EXPECT_NE(Refusal->find("from 0.25 to 8; the window starts at scale 1"), std::string::npos)
            << *Refusal;
    }
}

// Both bounds are usable themselves, while 0.2499 and 8.001 fall just outside. Surrounding spaces
// are accepted but trailing letters are not, and 1e999 is too large for a double.
const std::vector<TCase> Cases = {
    {"1", true},    {"2", true},     {"1.5", true},  {"0.25", true},    {"8", true},
    {" 2 ", true},  {"0", false},    {"-1", false},  {"0.2499", false}, {"8.001", false},
    {"1e9", false}, {"1e-9", false}, {"nan", false}, {"inf", false},    {"-inf", false},
    {"abc", false}, {"", false},     {"2x", false},  {"1e999", false},
};

INSTANTIATE_TEST_SUITE_P(Values, ScaleFactor, testing::ValuesIn(Cases));

// The newline inside the value must come out as a question mark in the quoted text.
TEST(ScaleFactorLine, AControlCharacterInTheValueKeepsTheLineOne) {
    const auto Refusal = ScaleFactorRefusal("2\nsecond line");
    ASSERT_TRUE(Refusal.has_value());
    EXPECT_EQ(Refusal->find('\n'), std::string::npos) << *Refusal;
    EXPECT_NE(Refusal->find("\"2?second line\""), std::string::npos) << *Refusal;
}

} // namespace
