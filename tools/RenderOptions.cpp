#include "RenderOptions.h"

#include "Interaction.h"
#include "OutputTarget.h"
#include "PngSupport.h"
#include "ViewFragment.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace render {

namespace {

constexpr std::string_view Usage =
    "usage: surface-render [--size WxH] [--grid NXxNY] "
    "[--handles X0,Y0,X1,Y1,X2,Y2,X3,Y3] [--view VIEW] [--png FILE] [--trace FILE] [--svg FILE]";

constexpr std::string_view Description =
    "Renders the surface wireframe without a window, through the window's own paint routine.";

constexpr std::string_view Footer =
    "Exit status: 0 done, 1 an output could not be written, 2 bad arguments.";

constexpr std::string_view HandlesShape = "X0,Y0,X1,Y1,X2,Y2,X3,Y3";
constexpr std::size_t HandleValueCount = 8;

std::string Quoted(std::string_view Text) {
    // Appended rather than added to a literal, which GCC 12 misreads as an overlapping copy.
    std::string Result(1, '\'');
    return Result.append(Text).append(1, '\'');
}

// Splits Value at Separator and reads every piece as a 32-bit signed decimal integer (an optional
// minus sign, then digits, nothing else). On a fault, Error receives the message and the result
// is empty.
std::vector<std::int32_t> ParseIntegers(std::string_view Option, std::string_view Value,
                                        char Separator, std::size_t Count, std::string_view Shape,
                                        std::string& Error) {
    std::vector<std::string_view> Pieces;
    for (std::size_t Start = 0;;) {
        const std::size_t End = Value.find(Separator, Start);
        Pieces.push_back(Value.substr(Start, End - Start));
        if (End == std::string_view::npos) {
            break;
        }
        Start = End + 1;
    }
    const std::string Expected = " (expected " + std::string(Shape) + ")";
    if (Pieces.size() != Count) {
        Error = std::string(Option) + ": expected " + std::string(Shape) + " (" +
                std::to_string(Count) + " integers), got " + Quoted(Value);
        return {};
    }
    std::vector<std::int32_t> Numbers;
    for (const std::string_view Piece : Pieces) {
        if (Piece.empty()) {
            Error = std::string(Option) + ": missing number in " + Quoted(Value) + Expected;
            return {};
        }
        std::int32_t Number = 0;
        const auto [End, Fault] =
            std::from_chars(Piece.data(), Piece.data() + Piece.size(), Number);
        if (Fault == std::errc::result_out_of_range) {
            Error = std::string(Option) + ": number " + Quoted(Piece) + " in " + Quoted(Value) +
                    " is out of the 32-bit range";
            return {};
        }
        if (Fault != std::errc{} || End != Piece.data() + Piece.size()) {
            Error = std::string(Option) + ": malformed number " + Quoted(Piece) + " in " +
                    Quoted(Value) + Expected;
            return {};
        }
        Numbers.push_back(Number);
    }
    return Numbers;
}

std::string CheckSide(std::string_view Name, std::int32_t Side) {
    if (Side >= 1 && Side <= MaxSide) {
        return {};
    }
    return "--size: " + std::string(Name) + " " + std::to_string(Side) + " is out of range 1.." +
           std::to_string(MaxSide);
}

// Each reader takes the option's value, fills its part of the options, and returns the message
// of a fault, or an empty string.
using TReader = std::string (*)(std::string_view Value, TRenderOptions& Options);

std::string ReadSize(std::string_view Value, TRenderOptions& Options) {
    std::string Error;
    const auto N = ParseIntegers("--size", Value, 'x', 2, "WxH", Error);
    if (N.empty()) {
        return Error;
    }
    for (const std::string& Fault : {CheckSide("width", N[0]), CheckSide("height", N[1])}) {
        if (!Fault.empty()) {
            return Fault;
        }
    }
    Options.Width = N[0];
    Options.Height = N[1];
    return {};
}

std::string ReadGrid(std::string_view Value, TRenderOptions& Options) {
    std::string Error;
    const auto N = ParseIntegers("--grid", Value, 'x', 2, "NXxNY", Error);
    if (N.empty()) {
        return Error;
    }
    Options.GridX = N[0];
    Options.GridY = N[1];
    return {};
}

std::string ReadHandles(std::string_view Value, TRenderOptions& Options) {
    std::string Error;
    const auto N = ParseIntegers("--handles", Value, ',', HandleValueCount, HandlesShape, Error);
    if (N.empty()) {
        return Error;
    }
    std::array<plot::TPoint, 4> Handles{};
    for (std::size_t K = 0; K < Handles.size(); ++K) {
        Handles[K] = plot::MakePoint(N[2 * K], N[2 * K + 1]);
    }
    Options.Handles = Handles;
    return {};
}

// The page's address after its "#", by the page's own rules: a key left out keeps its default.
std::string ReadView(std::string_view Value, TRenderOptions& Options) {
    const auto Outcome = controls::ParseView(Value);
    if (const auto* Fault = std::get_if<controls::TViewFault>(&Outcome)) {
        return "--view: " + Fault->Message;
    }
    const controls::TView& View = std::get<controls::TView>(Outcome);
    if (View.Grid) {
        Options.GridX = (*View.Grid)[0];
        Options.GridY = (*View.Grid)[1];
    }
    if (View.Handles) {
        Options.Handles = *View.Handles;
    }
    return {};
}

std::string ReadPngPath(std::string_view Value, TRenderOptions& Options) {
    Options.PngPath = std::string(Value);
    return {};
}

std::string ReadTracePath(std::string_view Value, TRenderOptions& Options) {
    Options.TracePath = std::string(Value);
    return {};
}

std::string ReadSvgPath(std::string_view Value, TRenderOptions& Options) {
    Options.SvgPath = std::string(Value);
    return {};
}

// The help texts that name a limit or a default say it from where it is defined.
std::string SizeHelp() {
    return "field size in pixels, 1.." + std::to_string(MaxSide) + " each (" +
           std::to_string(DefaultWidth) + "x" + std::to_string(DefaultHeight) + ")";
}

std::string GridHelp() {
    const std::string Start = std::to_string(DefaultGridCount);
    return "grid intervals along x and y, put into " + std::to_string(plot::MinGridCount) + ".." +
           std::to_string(plot::MaxGridCount) + " (" + Start + "x" + Start + ")";
}

std::string HandlesHelp() {
    plot::TPlotState Defaults;
    plot::ApplyDefaults(Defaults, DefaultGridCount, DefaultGridCount);
    std::string Text = "origin, X, Y, Z axis ends (";
    for (const plot::TPoint& Handle : Defaults.Handles) {
        Text += std::to_string(Handle.X) + "," + std::to_string(Handle.Y) + ",";
    }
    Text.back() = ')';
    return Text;
}

std::string ViewHelp() {
    return "grid and handles as the page's address gives them, e.g. "
           "'grid=21x20&handles=150,222,20,300,300,200,100,20' (a leading '#' allowed, unknown "
           "keys ignored, grid counts outside 1.." +
           std::to_string(plot::MaxGridCount) + " refused, a key left out at its default)";
}

std::string PngHelp() {
    return "write the picture as a PNG (" + std::string(StandardOutputName) +
           " for standard output)";
}

std::string TraceHelp() {
    return "write the canvas operations, one per line (" + std::string(StandardOutputName) +
           " for standard output)";
}

std::string SvgHelp() {
    return "write the picture as SVG, its lines and circles on the PNG's pixels (" +
           std::string(StandardOutputName) + " for standard output)";
}

struct TOptionRow {
    std::string_view Name;
    std::string_view Shape;
    std::string (*Help)();
    TReader Read;
};

// Every option takes exactly one value, given as the next word or after "=".
constexpr std::array<TOptionRow, 7> OptionTable{{
    {"--size", "WxH", SizeHelp, ReadSize},
    {"--grid", "NXxNY", GridHelp, ReadGrid},
    {"--handles", HandlesShape, HandlesHelp, ReadHandles},
    {"--view", "VIEW", ViewHelp, ReadView},
    {"--png", "FILE", PngHelp, ReadPngPath},
    {"--trace", "FILE", TraceHelp, ReadTracePath},
    {"--svg", "FILE", SvgHelp, ReadSvgPath},
}};

const TOptionRow* FindOption(std::string_view Name) {
    for (const TOptionRow& Row : OptionTable) {
        if (Row.Name == Name) {
            return &Row;
        }
    }
    return nullptr;
}

bool IsHelpFlag(std::string_view Word) {
    return Word == "--help" || Word == "-h";
}

// A word that takes the place of an option rather than a value: "--name" or "-" and a letter.
// A lone "-" names standard output and "-5x10" is a number, so both stay values.
bool LooksLikeOption(std::string_view Word) {
    if (Word.rfind("--", 0) == 0) {
        return true;
    }
    return Word.size() > 1 && Word[0] == '-' &&
           std::isalpha(static_cast<unsigned char>(Word[1])) != 0;
}

// An option on a line of its own, and what it does on the next, indented further.
std::string HelpEntry(std::string_view Names, std::string_view Text) {
    return "  " + std::string(Names) + "\n      " + std::string(Text) + "\n";
}

std::string HelpText() {
    std::string Text = std::string(Usage) + "\n\n" + std::string(Description) + "\n\nOptions:\n";
    for (const TOptionRow& Row : OptionTable) {
        Text += HelpEntry(std::string(Row.Name) + " " + std::string(Row.Shape), Row.Help());
    }
    Text += HelpEntry("--help, -h", "show this text and do nothing else");
    Text += "\nEach option but --help takes one value: the next word, or after \"=\".\n";
    return Text + "\n" + std::string(Footer) + "\n";
}

// Takes the argument at Next (and its value, where that is the next word) into Options; the
// fault's message, or an empty string.
std::string TakeArgument(const std::vector<std::string>& Args, std::size_t& Next,
                         std::set<std::string_view>& Seen, TRenderOptions& Options) {
    const std::string_view Word = Args[Next++];
    if (!LooksLikeOption(Word)) {
        return "unexpected argument " + Quoted(Word);
    }
    const std::size_t Equals = Word.find('=');
    const std::string_view Name = Word.substr(0, Equals);
    const TOptionRow* Row = FindOption(Name);
    if (Row == nullptr) {
        return Word == "--" ? "unexpected argument '--' (there are only options)"
                            : "unknown option " + Quoted(Word);
    }
    if (!Seen.insert(Row->Name).second) {
        return std::string(Row->Name) + ": given more than once";
    }
    std::string_view Value;
    if (Equals != std::string_view::npos) {
        Value = Word.substr(Equals + 1);
    } else if (Next < Args.size() && !LooksLikeOption(Args[Next])) {
        Value = Args[Next++];
    }
    if (Value.empty()) {
        return std::string(Row->Name) + ": missing value (expected " + std::string(Row->Shape) +
               ")";
    }
    return Row->Read(Value, Options);
}

// Walks the arguments left to right and stops at the first fault: its message, or an empty
// string when every argument was taken. There are no positional arguments, so "--" has nothing
// to separate and is refused like any other stray word.
std::string WalkArguments(const std::vector<std::string>& Args, TRenderOptions& Options) {
    std::set<std::string_view> Seen;
    for (std::size_t Next = 0; Next < Args.size();) {
        std::string Fault = TakeArgument(Args, Next, Seen, Options);
        if (!Fault.empty()) {
            return Fault;
        }
    }
    // A view is a whole state of its own: set twice, one of the two would be lost unsaid.
    for (const std::string_view Part : {"--grid", "--handles"}) {
        if (Seen.contains("--view") && Seen.contains(Part)) {
            return "--view: given with " + std::string(Part) + ", which the view sets";
        }
    }
    return {};
}

// Two outputs on one file would leave only one of them there.
std::string CheckNotOneFile(std::string_view FirstName, const std::string& First,
                            std::string_view SecondName, const std::string& Second) {
    if (First == StandardOutputName && Second == StandardOutputName) {
        return std::string(FirstName) + ": standard output is already taken by " +
               std::string(SecondName);
    }
    if (NameTheSameFile(First, Second)) {
        return std::string(SecondName) + ": " + Quoted(Second) + " is the same file as " +
               std::string(FirstName) + " " + Quoted(First);
    }
    return {};
}

std::string CheckOutputs(const TRenderOptions& Options) {
    if (Options.PngPath && !PngAvailable) {
        return "--png is " + std::string(PngMissingReason);
    }
    const std::array<std::pair<std::string_view, const std::optional<std::string>*>, 3> Outputs{
        {{"--png", &Options.PngPath},
         {"--trace", &Options.TracePath},
         {"--svg", &Options.SvgPath}}};
    for (std::size_t First = 0; First < Outputs.size(); ++First) {
        for (std::size_t Second = First + 1; Second < Outputs.size(); ++Second) {
            const auto& [FirstName, FirstPath] = Outputs[First];
            const auto& [SecondName, SecondPath] = Outputs[Second];
            if (!*FirstPath || !*SecondPath) {
                continue;
            }
            std::string Fault = CheckNotOneFile(FirstName, **FirstPath, SecondName, **SecondPath);
            if (!Fault.empty()) {
                return Fault;
            }
        }
    }
    return {};
}

} // namespace

std::string UsageLine() {
    return std::string(Usage);
}

TParseOutcome ParseRenderOptions(const std::vector<std::string>& Args) {
    // A request for help wins over every fault, wherever it stands.
    for (const std::string& Word : Args) {
        if (IsHelpFlag(Word)) {
            return THelpRequest{HelpText()};
        }
    }
    TRenderOptions Options;
    std::string Fault = WalkArguments(Args, Options);
    if (Fault.empty()) {
        Fault = CheckOutputs(Options);
    }
    if (!Fault.empty()) {
        return TArgumentError{Fault};
    }
    return Options;
}

plot::TPlotState PlotStateFor(const TRenderOptions& Options) {
    plot::TPlotState S;
    plot::ApplyDefaults(S, DefaultGridCount, DefaultGridCount);
    S.NX = plot::ClampGridCount(Options.GridX);
    S.NY = plot::ClampGridCount(Options.GridY);
    if (Options.Handles) {
        S.Handles = *Options.Handles;
    }
    return S;
}

} // namespace render
