/*
 * Checks how command-line words become render options, a help request or an argument error, and
 * how options become a plot state. Most tests are tables: each row gives the words and the full
 * result expected, built by small helpers that start from default options and change a few fields.
 * Parsing keeps grid counts just as they were given, and only PlotStateFor corrects them, so the
 * two steps have separate tables. Rows that ask for a PNG output are compiled only where
 * SURFACE_HAVE_PNG is set.
 */
#include "RenderOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using render::ParseRenderOptions;
using render::TRenderOptions;

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

struct TGoodArguments {
    const char* Name;
    std::vector<std::string> Args;
    // Complete, not partial: fields a row does not set hold their defaults and are compared too.
    TRenderOptions Expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TGoodArguments& C, std::ostream* Out) {
    *Out << C.Name;
}

// Handles and output paths keep their defaults, so a row built with this also checks that parsing
// left them alone.
TRenderOptions With(std::int32_t Width, std::int32_t Height, std::int32_t GridX,
                    std::int32_t GridY) {
    TRenderOptions O;
    O.Width = Width;
    O.Height = Height;
    O.GridX = GridX;
    O.GridY = GridY;
    return O;
}

// The size and the grid stay at their defaults.
TRenderOptions WithHandles(std::array<plot::TPoint, 4> Handles) {
    TRenderOptions O;
    O.Handles = Handles;
    return O;
}

class GoodArguments : public testing::TestWithParam<TGoodArguments> {};

// Compares field by field, so a field added to TRenderOptions goes unchecked until it gets a line
// of its own here.
TEST_P(GoodArguments, GiveExactlyTheseOptions) {
    const TGoodArguments& C = GetParam();
    const render::TParseOutcome Outcome = ParseRenderOptions(C.Args);
    // The message is evaluated only if the check fails, when the outcome is expected to be an
    // argument error; on success this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<TRenderOptions>(Outcome))
        << std::get<render::TArgumentError>(Outcome).Message;
    const TRenderOptions& O = std::get<TRenderOptions>(Outcome);
    EXPECT_EQ(O.Width, C.Expected.Width);
    EXPECT_EQ(O.Height, C.Expected.Height);
    EXPECT_EQ(O.GridX, C.Expected.GridX);
    EXPECT_EQ(O.GridY, C.Expected.GridY);
    EXPECT_EQ(O.Handles, C.Expected.Handles);
    // The paths are optional values: an output nobody asked for must stay unset, which is
    // different from an empty name.
    EXPECT_EQ(O.PngPath, C.Expected.PngPath);
    EXPECT_EQ(O.TracePath, C.Expected.TracePath);
    EXPECT_EQ(O.SvgPath, C.Expected.SvgPath);
}

// Rows worth knowing before a change: leading zeros stay decimal (007 is 7), a grid of 0x99 comes
// through uncorrected, an unknown key in a view (zoom=2) is ignored, and a view may start with
// '#'. A view that sets only the grid or only the handles leaves the other at its default.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodArguments,
    testing::ValuesIn(std::vector<TGoodArguments>{
        {"NothingGivesTheStartField", {}, With(358, 313, 20, 20)},
        {"SmallestAndLargestSides", {"--size", "1x16384"}, With(1, 16384, 20, 20)},
        {"EqualsFormAndLeadingZeros", {"--size=016384x007"}, With(16384, 7, 20, 20)},
        {"GridKeptUncorrected", {"--grid", "0x99"}, With(358, 313, 0, 99)},
        {"GridAtInt32Limits", {"--grid", "-2147483648x2147483647"}, With(358, 313, Min32, Max32)},
        {"HandlesNegativeAndExtreme",
         {"--handles", "-2147483648,2147483647,0,-1,5,5,-5,-5"},
         WithHandles({{{Min32, Max32}, {0, -1}, {5, 5}, {-5, -5}}})},
        {"HandlesAsEqualsForm",
         {"--handles=1,2,3,4,5,6,7,8"},
         WithHandles({{{1, 2}, {3, 4}, {5, 6}, {7, 8}}})},
        {"ViewGridAloneKeepsTheDefaultHandles",
         {"--view", "grid=3x4&zoom=2"},
         With(358, 313, 3, 4)},
        {"ViewHandlesAloneWithHashKeepTheDefaultGrid",
         {"--view=#handles=1,2,3,4,5,6,7,8"},
         WithHandles({{{1, 2}, {3, 4}, {5, 6}, {7, 8}}})},
        {"ViewBesideSize",
         {"--size", "10x20", "--view", "grid=50x1&handles=-2147483648,2147483647,0,-1,5,5,-5,-5"},
         [] {
             // No helper sets both size and handles, so a lambda called on the spot builds the
             // expected value.
             TRenderOptions O = With(10, 20, 50, 1);
             O.Handles = {{{Min32, Max32}, {0, -1}, {5, 5}, {-5, -5}}};
             return O;
         }()},
        {"OptionsInAnyOrder",
         {"--trace", "t", "--grid", "3x4", "--size", "10x20"},
         [] {
             TRenderOptions O = With(10, 20, 3, 4);
             O.TracePath = "t";
             return O;
         }()},
        {"SvgBesideTheTrace",
         {"--svg", "-", "--trace=t"},
         [] {
             TRenderOptions O;
             O.SvgPath = "-";
             O.TracePath = "t";
             return O;
         }()},
    }),
    [](const testing::TestParamInfo<TGoodArguments>& Info) { return Info.param.Name; });

// The rows with a PNG output, for a build that writes PNG files; one without refuses --png
// (PngRefusedTest.cpp).
#if SURFACE_HAVE_PNG
TRenderOptions WithPaths(std::optional<std::string> Png, std::optional<std::string> Trace) {
    TRenderOptions O;
    O.PngPath = std::move(Png);
    O.TracePath = std::move(Trace);
    return O;
}

// A second instantiation of the same suite: its rows run through the same test, and the different
// prefix keeps the test names apart.
INSTANTIATE_TEST_SUITE_P(
    PngTable, GoodArguments,
    testing::ValuesIn(std::vector<TGoodArguments>{
        {"BothOutputs", {"--png", "a.png", "--trace", "-"}, WithPaths("a.png", "-")},
        {"PngOnStandardOutput", {"--png", "-"}, WithPaths("-", std::nullopt)},
        {"AllThreeOutputs",
         {"--svg=v.svg", "--png", "a.png", "--trace", "t.txt"},
         [] {
             TRenderOptions O = WithPaths("a.png", "t.txt");
             O.SvgPath = "v.svg";
             return O;
         }()},
        {"ValuesThatStartWithADash",
         {"--grid", "-0x-5", "--png", "-", "--trace=--t"},
         [] {
             // "-0" is read as 0 and "-5" is kept as it is. A value may start with one dash as a
             // separate word; one that starts with two is given here in the equals form.
             TRenderOptions O = With(358, 313, 0, -5);
             O.PngPath = "-";
             O.TracePath = "--t";
             return O;
         }()},
    }),
    [](const testing::TestParamInfo<TGoodArguments>& Info) { return Info.param.Name; });
#endif

// The size before --help is malformed, yet the outcome is the help text: a request for help wins
// over an error found earlier in the line.
TEST(HelpRequest, CarriesTheUsageLineAndTheOptions) {
    const render::TParseOutcome Outcome = ParseRenderOptions({"--size", "12x", "--help"});
    ASSERT_TRUE(std::holds_alternative<render::THelpRequest>(Outcome));
    const std::string& Text = std::get<render::THelpRequest>(Outcome).Text;
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the usage line.
    EXPECT_EQ(Text.rfind(render::UsageLine() + "\n", 0), 0u) << Text;
    EXPECT_NE(Text.find("--trace FILE"), std::string::npos) << Text;
    EXPECT_NE(Text.find("--svg FILE"), std::string::npos) << Text;
}

struct TSameOutputCase {
    const char* Name;
    std::vector<std::string> Args;
    // Compared whole, so the wording, the order of the two options and the quoted spelling of the
    // names all count.
    std::string Message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TSameOutputCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class SameOutput : public testing::TestWithParam<TSameOutputCase> {};

// Any two of the three outputs on one file are refused, the pair named in the options' order.
TEST_P(SameOutput, IsRefusedNamingBothOptions) {
    const TSameOutputCase& C = GetParam();
    const render::TParseOutcome Outcome = ParseRenderOptions(C.Args);
    ASSERT_TRUE(std::holds_alternative<render::TArgumentError>(Outcome));
    EXPECT_EQ(std::get<render::TArgumentError>(Outcome).Message, C.Message);
}

// The options' order is --png, --trace, --svg, whatever the order of the words. On standard output
// the message opens with the earlier option of the pair; for a shared file it opens with the later
// one and quotes both names as typed. "out" and "./out" show that files are compared, not
// spellings.
INSTANTIATE_TEST_SUITE_P(Table, SameOutput,
                         testing::ValuesIn(std::vector<TSameOutputCase>{
                             {"SvgAndTraceOnStandardOutput",
                              {"--svg", "-", "--trace", "-"},
                              "--trace: standard output is already taken by --svg"},
                             {"SvgAndTraceOneName",
                              {"--trace", "out", "--svg", "./out"},
                              "--svg: './out' is the same file as --trace 'out'"},
                         }),
                         [](const testing::TestParamInfo<TSameOutputCase>& Info) {
                             return Info.param.Name;
                         });

#if SURFACE_HAVE_PNG
// With all three outputs on "x", three pairs clash; only --png with --trace, the first in the
// options' order, is reported.
INSTANTIATE_TEST_SUITE_P(PngTable, SameOutput,
                         testing::ValuesIn(std::vector<TSameOutputCase>{
                             {"PngAndSvgOnStandardOutput",
                              {"--png", "-", "--svg", "-"},
                              "--png: standard output is already taken by --svg"},
                             {"PngAndSvgOneName",
                              {"--svg", "./p", "--png", "p", "--trace", "t"},
                              "--svg: './p' is the same file as --png 'p'"},
                             {"FirstPairInTheOptionsOrderIsNamed",
                              {"--svg", "x", "--trace", "x", "--png", "x"},
                              "--trace: 'x' is the same file as --png 'x'"},
                         }),
                         [](const testing::TestParamInfo<TSameOutputCase>& Info) {
                             return Info.param.Name;
                         });
#endif

// Three faults in one line: a grid of one number, a size of zero and an unknown option. The error
// must be about the grid, which comes first.
TEST(ArgumentError, ReportsTheFirstFaultyOptionOnly) {
    const render::TParseOutcome Outcome =
        ParseRenderOptions({"--grid", "3", "--size", "0x0", "--bogus"});
    ASSERT_TRUE(std::holds_alternative<render::TArgumentError>(Outcome));
    EXPECT_EQ(std::get<render::TArgumentError>(Outcome).Message,
              "--grid: expected NXxNY (2 integers), got '3'");
}

struct TStateCase {
    const char* Name;
    // The counts as asked for, in the full 32-bit range; NX and NY are what the plot state must
    // hold after correction into 1..50.
    std::int32_t GridX, GridY;
    std::uint16_t NX, NY;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TStateCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class PlotStateForGrid : public testing::TestWithParam<TStateCase> {};

TEST_P(PlotStateForGrid, CorrectsTheCountsAndKeepsEveryOtherDefault) {
    const TStateCase& C = GetParam();
    TRenderOptions O;
    O.GridX = C.GridX;
    O.GridY = C.GridY;
    const plot::TPlotState S = render::PlotStateFor(O);

    EXPECT_EQ(S.NX, C.NX);
    EXPECT_EQ(S.NY, C.NY);
    // The handles are compared with a fresh default state, while the numbers below are written
    // out, so that a change of those defaults shows up here.
    plot::TPlotState Defaults;
    plot::ApplyDefaults(Defaults, 20, 20);
    EXPECT_EQ(S.Handles, Defaults.Handles);
    EXPECT_EQ(S.HandleRadius, 5);
    EXPECT_EQ(S.DragIndex, -1);
    EXPECT_EQ(S.XMin, -2.0);
    EXPECT_EQ(S.XMax, 4.0);
    EXPECT_EQ(S.YMin, -2.0);
    EXPECT_EQ(S.YMax, 4.0);
    EXPECT_EQ(S.ZMin, -2.0);
    EXPECT_EQ(S.ZMax, 2.0);
}

// The second number of WouldWrapIn16Bits is 65556, which would be 20 in 16 bits and so look like a
// valid count; clamped first, it becomes 50. The extremes go to the nearest limit: Min32 to 1 and
// Max32 to 50.
INSTANTIATE_TEST_SUITE_P(Table, PlotStateForGrid,
                         testing::ValuesIn(std::vector<TStateCase>{
                             {"Defaults", 20, 20, 20, 20},
                             {"ZeroAndNinetyNine", 0, 99, 1, 50},
                             {"Limits", 1, 50, 1, 50},
                             {"JustOutside", 51, -1, 50, 1},
                             // 65537 would be 1 in 16 bits: the correction comes before the store.
                             {"WouldWrapIn16Bits", 65537, 65536 + 20, 50, 50},
                             {"Int32Extremes", Min32, Max32, 1, 50},
                         }),
                         [](const testing::TestParamInfo<TStateCase>& Info) {
                             return Info.param.Name;
                         });

// Handles, unlike grid counts, are not corrected: negative, extreme and repeated-zero coordinates
// must all come through unchanged.
TEST(PlotStateForHandles, TakesTheGivenHandles) {
    const std::array<plot::TPoint, 4> Handles{{{-7, 3}, {Max32, Min32}, {0, 0}, {358, 313}}};
    const plot::TPlotState S = render::PlotStateFor(WithHandles(Handles));
    EXPECT_EQ(S.Handles, Handles);
    EXPECT_EQ(S.NX, 20);
    EXPECT_EQ(S.NY, 20);
}

} // namespace
