// Runs the real surface-render executable and checks what it writes, where, and its exit code.

#include "PngRead.h"
#include "RasterCanvas.h"
#include "RenderOptions.h"
#include "Renderer.h"
#include "SvgCanvas.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "TraceCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using tooltest::RunProgram;
using tooltest::SplitLines;
using tooltest::TTempDir;
using tooltest::TToolRun;

// The build defines the path of the executable, so these tests run the program itself and not its
// functions.
const std::string Program = SURFACE_RENDER_PATH;

// Every "{dir}" in Args becomes the directory's path.
std::vector<std::string> InDir(const std::vector<std::string>& Args, const TTempDir& Dir) {
    std::vector<std::string> Result;
    // Each word is copied, so the tables keep their "{dir}" and can be expanded again for another
    // directory.
    for (std::string Arg : Args) {
        const std::string Token = "{dir}";
        // Searches from the start after each replacement, so the loop ends only because the
        // directory's own path does not contain "{dir}".
        for (auto At = Arg.find(Token); At != std::string::npos; At = Arg.find(Token)) {
            Arg.replace(At, Token.size(), Dir.Path().string());
        }
        Result.push_back(Arg);
    }
    return Result;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own empty directory.
// That is what lets tests compare Dir.Entries() with an empty list to show that nothing was
// written.
class SurfaceRenderRun : public testing::Test {
  protected:
    // Words may name files as "{dir}/name"; they are expanded here, so tables can be written
    // before any directory exists.
    TToolRun Run(const std::vector<std::string>& Args) {
        return RunProgram(Program, InDir(Args, Dir), Dir.Path());
    }

    TTempDir Dir;
};

// ---- bad arguments ---------------------------------------------------------------------------

struct TBadArguments {
    const char* Name;
    std::vector<std::string> Args;
    // What the one-line message must say after "surface-render: ".
    std::string Says;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TBadArguments& C, std::ostream* Out) {
    *Out << C.Name;
}

// Takes the directory and Run from SurfaceRenderRun and the table row from WithParamInterface,
// since the fixture itself is not parameterised.
class BadArguments : public SurfaceRenderRun, public testing::WithParamInterface<TBadArguments> {
  protected:
    // Outputs that a lazy check would already have written by the time it saw the bad argument.
    std::vector<std::string> WithOutputs(const std::vector<std::string>& Args) {
        std::vector<std::string> Result;
        // Matches by prefix, so both "--png" and "--png=name" count as mentioned.
        const auto Mentions = [&](const std::string& Option) {
            return std::any_of(Args.begin(), Args.end(),
                               [&](const std::string& A) { return A.rfind(Option, 0) == 0; });
        };
        // Adding an option that the row already gives would produce "given more than once" or a
        // clash on standard output in place of the error the row is about.
        if (!Mentions("--png")) {
            Result.insert(Result.end(), {"--png", "{dir}/picture.png"});
        }
        if (!Mentions("--trace")) {
            Result.insert(Result.end(), {"--trace", "{dir}/trace.txt"});
        }
        if (!Mentions("--svg")) {
            Result.insert(Result.end(), {"--svg", "{dir}/picture.svg"});
        }
        // The row's own words come last: the good outputs have then been parsed before the fault
        // appears, and a row that ends in "--size" really ends the command line.
        Result.insert(Result.end(), Args.begin(), Args.end());
        return Result;
    }
};

// Exit code 2 stands for a bad command line, as opposed to 1 for an output that cannot be written.
// Standard output must stay empty, so that a consumer of a piped trace or picture never gets the
// error text.
TEST_P(BadArguments, GiveOneLineNamingTheOptionThenUsageExitTwoAndWriteNothing) {
    const TBadArguments& C = GetParam();
    const TToolRun R = Run(WithOutputs(C.Args));

    EXPECT_EQ(R.ExitCode, 2);
    EXPECT_EQ(R.Out, "");
    const std::vector<std::string> Lines = SplitLines(R.Err);
    ASSERT_EQ(Lines.size(), 2u) << R.Err;
    EXPECT_EQ(Lines[0].rfind("surface-render: ", 0), 0u) << Lines[0];
    // A search and not a comparison, because many rows give only the start of the message. The
    // expected text is expanded too, as some messages quote a path in the directory.
    EXPECT_NE(Lines[0].find(InDir({C.Says}, Dir).front()), std::string::npos) << Lines[0];
    EXPECT_EQ(Lines[1], render::UsageLine());
    EXPECT_EQ(R.Err.back(), '\n');
    // Even the valid outputs added by WithOutputs must not have been created.
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{});
}

// Several values sit just past a limit: 16385 for a side, 2147483648 and -2147483649 for 32-bit
// integers. 4294967306 is 2^32 + 10 and would pass as 10 if it wrapped. A grid in a view is
// refused when out of range, although --grid corrects the same number. A word that starts with two
// dashes is never taken as a separate value, so "--size --grid 3x3" lacks a value, while "-5x10"
// is read and then found out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    testing::ValuesIn(std::vector<TBadArguments>{
        {"UnknownLongOption", {"--bogus"}, "unknown option '--bogus'"},
        {"UnknownShortOption", {"-x"}, "unknown option '-x'"},
        {"OptionPrefixIsNotAccepted", {"--si", "10x10"}, "unknown option '--si'"},
        {"StrayWord", {"extra"}, "unexpected argument 'extra'"},
        {"SecondValue", {"--size", "10x10", "20x20"}, "unexpected argument '20x20'"},
        {"SizeWithoutHeight", {"--size", "12x"}, "--size: missing number in '12x'"},
        {"SizeOfLetters", {"--size", "axb"}, "--size: malformed number 'a'"},
        {"SizeOneNumber", {"--size", "12"}, "--size: expected WxH"},
        {"SizeThreeNumbers", {"--size", "1x2x3"}, "--size: expected WxH"},
        {"SizeWithPlusSign", {"--size", "+12x12"}, "--size: malformed number '+12'"},
        {"SizeWithBlank", {"--size", "12x 12"}, "--size: malformed number ' 12'"},
        {"SizeFraction", {"--size", "12x1.5"}, "--size: malformed number '1.5'"},
        {"SizeZeroWidth", {"--size", "0x10"}, "--size: width 0 is out of range 1..16384"},
        {"SizeZeroHeight", {"--size", "10x0"}, "--size: height 0 is out of range"},
        {"SizeTooWide", {"--size", "16385x10"}, "--size: width 16385 is out of range"},
        {"SizeTooTall", {"--size", "10x16385"}, "--size: height 16385 is out of range"},
        {"SizeNegative", {"--size", "-5x10"}, "--size: width -5 is out of range"},
        {"SizeOverflow", {"--size", "4294967306x10"}, "--size: number '4294967306'"},
        {"ViewGridOutOfRangeIsNotClamped",
         {"--view", "grid=0x20"},
         "--view: grid count 0 in 'grid=0x20' is out of range 1..50"},
        {"ViewHandlesMalformed",
         {"--view", "#grid=2x2&handles=1,2"},
         "--view: expected 8 integers joined by ',' in 'handles=1,2'"},
        {"ViewWithGrid",
         {"--view", "handles=1,2,3,4,5,6,7,8", "--grid", "3x3"},
         "--view: given with --grid, which the view sets"},
        {"ViewWithHandles",
         {"--handles", "1,2,3,4,5,6,7,8", "--view=grid=2x2"},
         "--view: given with --handles, which the view sets"},
        {"GridOneNumber", {"--grid", "3"}, "--grid: expected NXxNY (2 integers), got '3'"},
        {"GridAboveInt32", {"--grid", "3x2147483648"}, "--grid: number '2147483648'"},
        {"GridBelowInt32", {"--grid", "-2147483649x3"}, "--grid: number '-2147483649'"},
        {"GridLetter", {"--grid", "3xy"}, "--grid: malformed number 'y'"},
        {"HandlesThree", {"--handles", "1,2,3"}, "--handles: expected X0,Y0"},
        {"HandlesNine", {"--handles", "1,2,3,4,5,6,7,8,9"}, "--handles: expected X0,Y0"},
        {"HandlesEmptyLast", {"--handles", "1,2,3,4,5,6,7,"}, "--handles: missing number"},
        {"HandlesLetter", {"--handles", "1,2,3,4,5,6,7,z"}, "--handles: malformed number 'z'"},
        {"HandlesOverflow",
         {"--handles", "1,2,3,4,5,6,7,2147483648"},
         "--handles: number '2147483648'"},
        {"SizeValueMissingAtEnd", {"--size"}, "--size: missing value"},
        {"SizeValueMissingBeforeOption", {"--size", "--grid", "3x3"}, "--size: missing value"},
        {"SizeValueEmpty", {"--size="}, "--size: missing value"},
        {"GridValueMissing", {"--grid"}, "--grid: missing value"},
        {"HandlesValueMissing", {"--handles"}, "--handles: missing value"},
        {"PngValueMissing", {"--png"}, "--png: missing value"},
        {"TraceValueMissing", {"--trace"}, "--trace: missing value"},
        {"SvgValueMissing", {"--svg"}, "--svg: missing value"},
        {"SizeTwice", {"--size", "10x10", "--size", "20x20"}, "--size: given more than once"},
        {"GridTwiceEvenIfEqual", {"--grid", "3x3", "--grid=3x3"}, "--grid: given more than once"},
        {"PngTwice",
         {"--png", "{dir}/a.png", "--png", "{dir}/b.png"},
         "--png: given more than once"},
        {"BothOnStandardOutput", {"--png", "-", "--trace", "-"}, "--png: standard output"},
        {"SvgTwice", {"--svg", "{dir}/a.svg", "--svg={dir}/b.svg"}, "--svg: given more than once"},
        {"SvgAndTraceOnStandardOutput",
         {"--svg", "-", "--trace", "-"},
         "--trace: standard output is already taken by --svg"},
        {"BadValueAfterGoodOutputs", {"--trace", "{dir}/t.txt", "--grid", "x"}, "--grid"},
        {"EmptyValueAfterEqualsTakesNoNextWord", {"--size=", "10x10"}, "--size: missing value"},
        {"EmptyValueWord", {"--trace", ""}, "--trace: missing value"},
        // There are no positional arguments, so "--" separates nothing and is refused.
        {"DoubleDash", {"--"}, "unexpected argument '--'"},
        {"DoubleDashAfterAnOption",
         {"--size", "10x10", "--", "--trace", "{dir}/t.txt"},
         "unexpected argument '--'"},
        {"DoubleDashAsValue", {"--size", "--"}, "--size: missing value"},
        {"SameOutputTwice",
         {"--png", "{dir}/same", "--trace", "{dir}/./same"},
         "--trace: '{dir}/./same' is the same file as --png"},
        {"SvgOnThePngsFile",
         {"--png", "{dir}/same", "--svg", "{dir}/./same"},
         "--svg: '{dir}/./same' is the same file as --png"},
        {"SvgOnTheTracesFile",
         {"--svg", "{dir}/same", "--trace", "{dir}/same"},
         "--svg: '{dir}/same' is the same file as --trace"},
    }),
    [](const testing::TestParamInfo<TBadArguments>& Info) { return Info.param.Name; });

// ---- output failures, help, nothing asked
// --------------------------------------------------------

struct TUnwritable {
    const char* Name;
    std::vector<std::string> Args;
    // The path as the message must show it, with "{dir}" expanded in the same way as in Args.
    std::string Path;
    std::string Reason;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TUnwritable& C, std::ostream* Out) {
    *Out << C.Name;
}

class Unwritable : public SurfaceRenderRun, public testing::WithParamInterface<TUnwritable> {};

// The arguments are valid here and only the output fails, hence exit code 1. Standard error is
// compared whole, so a usage line after the message would fail the test.
TEST_P(Unwritable, SaysWhichFileAndWhyAndExitsOne) {
    const TUnwritable& C = GetParam();
    const TToolRun R = Run(C.Args);

    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_EQ(R.Err, "surface-render: cannot write " + InDir({C.Path}, Dir).front() + ": " +
                         C.Reason + "\n");
}

// The reasons are the system's own words for a missing folder and for a path that is a folder.
// PngOntoFolder uses the test's directory itself as the output name.
INSTANTIATE_TEST_SUITE_P(Table, Unwritable,
                         testing::ValuesIn(std::vector<TUnwritable>{
                             {"PngInMissingFolder",
                              {"--png", "{dir}/missing/p.png"},
                              "{dir}/missing/p.png",
                              "No such file or directory"},
                             {"PngOntoFolder", {"--png", "{dir}"}, "{dir}", "Is a directory"},
                             {"TraceInMissingFolder",
                              {"--trace", "{dir}/missing/t.txt"},
                              "{dir}/missing/t.txt",
                              "No such file or directory"},
                         }),
                         [](const testing::TestParamInfo<TUnwritable>& Info) {
                             return Info.param.Name;
                         });

class Help : public SurfaceRenderRun, public testing::WithParamInterface<const char*> {};

// Help that was asked for is a success: it goes to standard output with exit code 0, and standard
// error stays empty.
TEST_P(Help, PrintsUsageAndEveryOptionOnStandardOutput) {
    const TToolRun R = Run({GetParam()});

    EXPECT_EQ(R.ExitCode, 0);
    EXPECT_EQ(R.Err, "");
    EXPECT_EQ(R.Out.rfind(render::UsageLine() + "\n", 0), 0u) << R.Out;
    for (const char* Option : {"--size WxH", "--grid NXxNY", "--handles X0,Y0,X1,Y1,X2,Y2,X3,Y3",
                               "--png FILE", "--trace FILE", "--svg FILE", "--help, -h"}) {
        EXPECT_NE(R.Out.find(Option), std::string::npos) << Option;
    }
    // The limits and defaults as the README gives them: the sides, the grid's correction, the
    // field at start and the handles of the defaults.
    for (const char* Range :
         {"1..16384 each (358x313)", "into 1..50 (20x20)", "(100,200,20,300,300,200,100,20)"}) {
        EXPECT_NE(R.Out.find(Range), std::string::npos) << Range;
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, Help, testing::Values("--help", "-h"));

// A valid request with no output is not an error: the program ends with 0 and says nothing.
TEST_F(SurfaceRenderRun, WithoutOutputsRendersAndWritesNothing) {
    const TToolRun R = Run({"--size", "40x30", "--grid", "2x2"});

    EXPECT_EQ(R.ExitCode, 0);
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, "");
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{});
}

// ---- the picture and the trace agree with the core's canvases --------------------------------

struct TPictureCase {
    const char* Name;
    std::vector<std::string> Args;
    // The size, counts and handles repeat in numbers what Args ask for in words, so the expected
    // pictures do not depend on the program's parser.
    std::int32_t Width, Height;
    std::uint16_t NX, NY;
    std::array<plot::TPoint, 4> Handles;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TPictureCase& C, std::ostream* Out) {
    *Out << C.Name;
}

// Written out instead of taken from ApplyDefaults, so that the Default row fails if the program's
// starting handles change.
constexpr std::array<plot::TPoint, 4> DefaultHandles{
    {{100, 200}, {20, 300}, {300, 200}, {100, 20}}};

// Defaults come first and the row's values replace them; in the other order the defaults would
// win. The counts are stored directly, without correction, so a row must give them within 1..50.
plot::TPlotState StateOf(const TPictureCase& C) {
    plot::TPlotState S;
    plot::ApplyDefaults(S, 20, 20);
    S.NX = C.NX;
    S.NY = C.NY;
    S.Handles = C.Handles;
    return S;
}

// Draws the same state in this process through the trace canvas; the text must equal the program's
// file byte for byte.
std::string ExpectedTrace(const TPictureCase& C) {
    plot::TPlotState S = StateOf(C);
    std::ostringstream Out;
    plot::TTraceCanvas Canvas(Out, C.Width, C.Height);
    plot::DrawPlot(S, Canvas);
    return Out.str();
}

std::string ExpectedSvg(const TPictureCase& C) {
    plot::TPlotState S = StateOf(C);
    std::ostringstream Out;
    render::TSvgCanvas Canvas(Out, C.Width, C.Height);
    plot::DrawPlot(S, Canvas);
    // Ends the document after the last drawing call and before its text is taken.
    Canvas.End();
    return Out.str();
}

// Binary mode keeps line ends as they are in the file. A missing file gives an empty string, which
// then fails against the expected text.
std::string ReadText(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

class Picture : public SurfaceRenderRun, public testing::WithParamInterface<TPictureCase> {};

// One run writes all three outputs, which shows that they do not disturb each other. The expected
// ones are drawn here from StateOf, each from a state of its own.
TEST_P(Picture, PngDecodesToTheRasterCanvasAndTraceAndSvgMatchTheirCanvases) {
    const TPictureCase& C = GetParam();
    std::vector<std::string> Args = C.Args;
    Args.insert(Args.end(),
                {"--png", "{dir}/p.png", "--trace", "{dir}/t.txt", "--svg", "{dir}/v.svg"});
    const TToolRun R = Run(Args);
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err, "");

    plot::TPlotState S = StateOf(C);
    plot::TRasterCanvas Expected(C.Width, C.Height);
    plot::DrawPlot(S, Expected);

    const auto Decoded = plot::test::ReadPng((Dir / "p.png").string());
    ASSERT_TRUE(std::holds_alternative<plot::test::TPicture>(Decoded))
        << std::get<std::string>(Decoded);
    const auto& Image = std::get<plot::test::TPicture>(Decoded);
    // These two must stop the test on failure: the copy below reads as many pixels from the canvas
    // as the decoded picture has, through a bare pointer with no length.
    ASSERT_EQ(Image.Width, C.Width);
    ASSERT_EQ(Image.Height, C.Height);
    const std::vector<std::uint32_t> Want(Expected.Pixels(),
                                          Expected.Pixels() + Image.Pixels.size());
    // Finds the first difference instead of printing two whole pictures, 112054 pixels each at the
    // default size. Index 365 in a picture 358 wide would be row 1, column 7.
    const auto Mismatch = std::mismatch(Want.begin(), Want.end(), Image.Pixels.begin());
    EXPECT_TRUE(Mismatch.first == Want.end())
        << "first differing pixel at index " << (Mismatch.first - Want.begin());

    // The frame is black and the field inside it white: the picture is not blank.
    const std::uint32_t Black = plot::TRasterCanvas::Pack(plot::clBlack);
    const std::uint32_t White = plot::TRasterCanvas::Pack(plot::clWhite);
    EXPECT_EQ(Image.Pixels.front(), Black);
    EXPECT_EQ(Image.Pixels.back(), Black);
    // Index Width + 1 is the pixel at column 1 of row 1, just inside the top left corner of the
    // frame.
    EXPECT_EQ(Image.Pixels[static_cast<std::size_t>(C.Width) + 1], White);

    EXPECT_EQ(ReadText(Dir / "t.txt"), ExpectedTrace(C));
    EXPECT_EQ(ReadText(Dir / "v.svg"), ExpectedSvg(C));
}

// Standard output must carry the SVG alone: any other text in it, or any file in the directory,
// fails the test.
TEST_P(Picture, SvgOnStandardOutputIsTheSameDocument) {
    const TPictureCase& C = GetParam();
    std::vector<std::string> Args = C.Args;
    Args.insert(Args.end(), {"--svg", "-"});
    const TToolRun R = Run(Args);
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err, "");
    EXPECT_EQ(R.Out, ExpectedSvg(C));
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{});
}

// The last two rows ask for the same picture, once by --grid and --handles and once by --view, and
// so share their expected values. Their handles reach outside the 200 x 150 field with coordinates
// such as -30 and -20.
INSTANTIATE_TEST_SUITE_P(
    States, Picture,
    testing::ValuesIn(std::vector<TPictureCase>{
        {"Default", {}, 358, 313, 20, 20, DefaultHandles},
        {"SizeGridAndHandlesPartlyOutside",
         {"--size", "200x150", "--grid", "7x33", "--handles", "10,140,-30,60,180,120,40,-20"},
         200,
         150,
         7,
         33,
         {{{10, 140}, {-30, 60}, {180, 120}, {40, -20}}}},
        {"TheSameByView",
         {"--size", "200x150", "--view", "#grid=7x33&handles=10,140,-30,60,180,120,40,-20"},
         200,
         150,
         7,
         33,
         {{{10, 140}, {-30, 60}, {180, 120}, {40, -20}}}},
    }),
    [](const testing::TestParamInfo<TPictureCase>& Info) { return Info.param.Name; });

// ---- the trace on standard output --------------------------------------------------------------

struct TTraceCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Frame;
    // The counts after correction, not as typed: "0x99" is drawn as 1 by 50.
    int NX, NY;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TTraceCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class TraceOnStandardOutput : public SurfaceRenderRun,
                              public testing::WithParamInterface<TTraceCase> {};

std::map<std::string, int> CountByOperation(const std::vector<std::string>& Lines) {
    std::map<std::string, int> Counts;
    for (const std::string& Line : Lines) {
        // The operation is the word before the first space. For a line without a space find
        // returns npos, and substr then takes the whole line.
        ++Counts[Line.substr(0, Line.find(' '))];
    }
    return Counts;
}

// Checks the trace without a canvas of its own: the opening lines and the last line are literal,
// and what lies between is checked by counts.
TEST_P(TraceOnStandardOutput, StartsWithFieldAxesAndCirclesThenCountsTheGridLines) {
    const TTraceCase& C = GetParam();
    std::vector<std::string> Args = C.Args;
    Args.insert(Args.end(), {"--trace", "-"});
    const TToolRun R = Run(Args);
    ASSERT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_EQ(R.Err, "");
    EXPECT_EQ(Dir.Entries(), std::vector<std::string>{});

    const std::vector<std::string> Lines = SplitLines(R.Out);
    // The first handle (100, 200) is the origin: each axis starts there and runs to one of the
    // others. Every circle reaches 5 units from its handle, so the origin's is 95 195 105 205. The
    // last entry begins the first grid line. Only the frame varies between rows, since all of them
    // use the default handles.
    const std::vector<std::string> Head{
        "brush 255 255 255", C.Frame,        "ellipse 95 195 105 205",
        "move 100 200",      "line 20 300",  "ellipse 15 295 25 305",
        "move 100 200",      "line 300 200", "ellipse 295 195 305 205",
        "move 100 200",      "line 100 20",  "ellipse 95 15 105 25",
        "move 100 107"};
    // Must stop the test on failure, as the range below would otherwise run past the end of a
    // short trace.
    ASSERT_GE(Lines.size(), Head.size());
    EXPECT_EQ(std::vector<std::string>(Lines.begin(),
                                       Lines.begin() + static_cast<std::ptrdiff_t>(Head.size())),
              Head);
    // Vertex (NX, NY) is (4, 4) in the world whatever the grid, and it is drawn last.
    EXPECT_EQ(Lines.back(), "line 220 209");

    // One move for each of the 3 axes and one for each grid line, with NX + 1 lines one way and NY
    // + 1 the other. A 20 x 20 grid gives 3 + 21 + 21 = 45.
    const int Moves = 3 + (C.NX + 1) + (C.NY + 1);
    // A grid line is drawn in as many segments as the other direction has cells, and each axis
    // adds one. A 3 x 4 grid gives 3 + 4 * 4 + 5 * 3 = 34.
    const int Segments = 3 + (C.NX + 1) * C.NY + (C.NY + 1) * C.NX;
    const std::map<std::string, int> Expected{
        {"brush", 1}, {"rect", 1}, {"ellipse", 4}, {"move", Moves}, {"line", Segments}};
    // Comparing whole maps also catches an operation that is not expected at all, which would
    // appear as an extra key.
    EXPECT_EQ(CountByOperation(Lines), Expected);
}

// In the program's output --grid values are clamped at both ends: -7 becomes 1 and 51 becomes 50.
// The 120 x 90 row expects the same end point (220, 209) as the others, outside its own frame, so
// coordinates are neither scaled to the picture's size nor cut off at its edge.
INSTANTIATE_TEST_SUITE_P(
    Grids, TraceOnStandardOutput,
    testing::ValuesIn(std::vector<TTraceCase>{
        {"Default", {}, "rect 0 0 358 313", 20, 20},
        {"ClampedZeroAndNinetyNine", {"--grid", "0x99"}, "rect 0 0 358 313", 1, 50},
        {"ClampedNegativeAndFiftyOne", {"--grid", "-7x51"}, "rect 0 0 358 313", 1, 50},
        {"ClampedInt32Extremes", {"--grid", "2147483647x-2147483648"}, "rect 0 0 358 313", 50, 1},
        {"SmallGridOtherSize", {"--grid", "3x4", "--size", "120x90"}, "rect 0 0 120 90", 3, 4},
    }),
    [](const testing::TestParamInfo<TTraceCase>& Info) { return Info.param.Name; });

} // namespace
