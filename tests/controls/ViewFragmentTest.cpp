/*
 * Checks how a view, a grid size and four handle positions, is read from a text such as "grid=2x3"
 * and written back to one. ParseView answers with either a view or a fault, and each outcome has
 * its own table: accepted texts with the view they must give, refused texts with the complete
 * message. Each table test first makes sure which of the two it got, then compares the content.
 * The last test joins both directions by parsing what ViewText wrote.
 */
#include "ViewFragment.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using controls::TView;
using controls::TViewFault;
using plot::TPoint;

// The text lists these points as x,y pairs in the same order: 150,222 is the first handle, 20,300
// the second.
constexpr std::array<TPoint, 4> Shared{{{150, 222}, {20, 300}, {300, 200}, {100, 20}}};
// The smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int, and
// the minus sign would apply only after the literal is read.
constexpr std::array<TPoint, 4> Extremes{
    {{-2147483647 - 1, 2147483647}, {0, -1}, {7, 8}, {-9, 10}}};

// In Expected, a key that the text does not give is an empty optional, not a default value; {}
// therefore means that neither key was given.
struct TAcceptedCase {
    std::string Name;
    std::string Text;
    TView Expected;
};

void PrintTo(const TAcceptedCase& Case, std::ostream* Out) {
    *Out << Case.Name << " '" << Case.Text << "'";
}

// Unknown keys are passed over without a look at their values. One leading hash is dropped, so
// "##grid=0x0" leaves the key "#grid", and its zero counts, which "grid" would refuse, do no harm.
// Keys are case-sensitive, as GRID=0x0 shows.
const std::vector<TAcceptedCase> Accepted = {
    {"Empty", "", {}},
    {"HashAlone", "#", {}},
    {"Both",
     "grid=21x20&handles=150,222,20,300,300,200,100,20",
     {std::array<std::int32_t, 2>{21, 20}, Shared}},
    {"BothWithHash",
     "#grid=21x20&handles=150,222,20,300,300,200,100,20",
     {std::array<std::int32_t, 2>{21, 20}, Shared}},
    {"HandlesFirst",
     "handles=150,222,20,300,300,200,100,20&grid=1x50",
     {std::array<std::int32_t, 2>{1, 50}, Shared}},
    {"GridAlone", "grid=50x1", {std::array<std::int32_t, 2>{50, 1}, std::nullopt}},
    {"HandlesAlone", "handles=150,222,20,300,300,200,100,20", {std::nullopt, Shared}},
    {"ThirtyTwoBitExtremes",
     "handles=-2147483648,2147483647,0,-1,7,8,-9,10",
     {std::nullopt, Extremes}},
    {"LeadingZeros", "grid=007x020", {std::array<std::int32_t, 2>{7, 20}, std::nullopt}},
    {"UnknownKeysIgnored",
     "zoom=3&grid=2x3&x&=5&GRID=0x0",
     {std::array<std::int32_t, 2>{2, 3}, std::nullopt}},
    {"SecondHashMakesAnUnknownKey", "##grid=0x0", {}},
    {"EmptyPartsPassedOver", "&&grid=2x3&", {std::array<std::int32_t, 2>{2, 3}, std::nullopt}},
};

class ViewAccepted : public testing::TestWithParam<TAcceptedCase> {};

TEST_P(ViewAccepted, ReadsEveryKeyGiven) {
    const auto Outcome = controls::ParseView(GetParam().Text);
    // The message is evaluated only when the check fails, so the fault is not asked for while a
    // view is held. The check must end the test, since std::get below throws on the wrong
    // alternative.
    ASSERT_TRUE(std::holds_alternative<TView>(Outcome)) << std::get<TViewFault>(Outcome).Message;
    EXPECT_EQ(std::get<TView>(Outcome), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ViewAccepted, testing::ValuesIn(Accepted),
                         [](const auto& Info) { return Info.param.Name; });

struct TRefusedCase {
    std::string Name;
    std::string Text;
    // The whole message: one line naming the bad part.
    std::string Message;
};

void PrintTo(const TRefusedCase& Case, std::ostream* Out) {
    *Out << Case.Name << " '" << Case.Text << "'";
}

// The rows also fix which complaint comes first. "grid=" is refused for its count of numbers, not
// for an empty one, while "grid=x5" splits into '' and '5' and is refused for the ''. 99999999999
// is reported as beyond 32 bits, not as outside 1..50.
const std::vector<TRefusedCase> Refused = {
    {"GridZero", "grid=0x20", "grid count 0 in 'grid=0x20' is out of range 1..50"},
    {"GridAboveRange", "grid=20x51", "grid count 51 in 'grid=20x51' is out of range 1..50"},
    {"GridNegative", "grid=-3x5", "grid count -3 in 'grid=-3x5' is out of range 1..50"},
    {"GridOneNumber", "grid=20", "expected 2 integers joined by 'x' in 'grid=20'"},
    {"GridThreeNumbers", "grid=1x2x3", "expected 2 integers joined by 'x' in 'grid=1x2x3'"},
    {"GridNotANumber", "grid=ax20", "malformed number 'a' in 'grid=ax20'"},
    {"GridPlusSign", "grid=+5x5", "malformed number '+5' in 'grid=+5x5'"},
    {"GridFraction", "grid=2.5x5", "malformed number '2.5' in 'grid=2.5x5'"},
    {"GridEmptyNumber", "grid=x5", "malformed number '' in 'grid=x5'"},
    {"GridEmptyValue", "grid=", "expected 2 integers joined by 'x' in 'grid='"},
    {"GridNoValue", "grid", "no value in 'grid'"},
    {"GridHuge", "grid=99999999999x1",
     "number '99999999999' in 'grid=99999999999x1' is out of the 32-bit range"},
    {"HandlesSeven", "handles=1,2,3,4,5,6,7",
     "expected 8 integers joined by ',' in 'handles=1,2,3,4,5,6,7'"},
    {"HandlesNine", "handles=1,2,3,4,5,6,7,8,9",
     "expected 8 integers joined by ',' in 'handles=1,2,3,4,5,6,7,8,9'"},
    {"HandlesBeyond32Bits", "handles=2147483648,0,0,0,0,0,0,0",
     "number '2147483648' in 'handles=2147483648,0,0,0,0,0,0,0' is out of the 32-bit range"},
    {"HandlesBelow32Bits", "handles=0,-2147483649,0,0,0,0,0,0",
     "number '-2147483649' in 'handles=0,-2147483649,0,0,0,0,0,0' is out of the 32-bit range"},
    {"HandlesSpace", "handles=1,2,3,4,5,6,7, 8",
     "malformed number ' 8' in 'handles=1,2,3,4,5,6,7, 8'"},
    {"HandlesPercentEncoded", "handles=1%2C2,3,4,5,6,7,8,9",
     "malformed number '1%2C2' in 'handles=1%2C2,3,4,5,6,7,8,9'"},
    {"GridTwice", "grid=2x2&grid=3x3", "grid given more than once"},
    {"HandlesTwice", "handles=1,2,3,4,5,6,7,8&handles=1,2,3,4,5,6,7,8",
     "handles given more than once"},
    // A bad part refuses the whole text, wherever it stands.
    {"BadAfterGood", "grid=2x2&handles=1,2", "expected 8 integers joined by ',' in 'handles=1,2'"},
};

class ViewRefused : public testing::TestWithParam<TRefusedCase> {};

TEST_P(ViewRefused, NamesTheBadPart) {
    const auto Outcome = controls::ParseView(GetParam().Text);
    ASSERT_TRUE(std::holds_alternative<TViewFault>(Outcome));
    // Compares the full text, so a change of wording in the parser needs the same change in the
    // rows.
    EXPECT_EQ(std::get<TViewFault>(Outcome).Message, GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(Rows, ViewRefused, testing::ValuesIn(Refused),
                         [](const auto& Info) { return Info.param.Name; });

// The counts 50 and 1 differ, so exchanging them would show. Extremes adds negative numbers and
// the longest ones 32 bits can give.
TEST(ViewText, ReadsBackToTheSameView) {
    for (const auto& Handles : {Shared, Extremes}) {
        const std::string Text = controls::ViewText(50, 1, Handles);
        const auto Outcome = controls::ParseView(Text);
        ASSERT_TRUE(std::holds_alternative<TView>(Outcome)) << Text;
        // The parentheses keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(std::get<TView>(Outcome), (TView{std::array<std::int32_t, 2>{50, 1}, Handles}))
            << Text;
    }
    // The round trip would also pass with the keys in the other order, which ParseView accepts;
    // this line fixes the exact text.
    EXPECT_EQ(controls::ViewText(21, 20, Shared),
              "grid=21x20&handles=150,222,20,300,300,200,100,20");
}

} // namespace
