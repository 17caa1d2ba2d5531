#include "RenderOptions.h"

#include "Interaction.h"
#include "PngSupport.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>

namespace render {

namespace {

constexpr std::string_view Usage =
    "usage: surface-render [--size WxH] [--grid NXxNY] "
    "[--handles X0,Y0,X1,Y1,X2,Y2,X3,Y3] [--png FILE] [--trace FILE]";

constexpr std::string_view HandlesShape = "X0,Y0,X1,Y1,X2,Y2,X3,Y3";
constexpr std::size_t HandleValueCount = 8;

std::string Quoted(std::string_view Text) {
    return "'" + std::string(Text) + "'";
}

// The usage line first, then what each option does; CLI11's own layout puts a description above
// the usage and its own usage line, which would not match the one printed after an error.
class THelpFormatter final : public CLI::Formatter {
  public:
    std::string make_usage(const CLI::App* /*App*/, std::string /*Name*/) const override {
        return std::string(Usage) + "\n";
    }

    std::string make_help(const CLI::App* App, std::string Name,
                          CLI::AppFormatMode Mode) const override {
        return make_usage(App, Name) + "\n" + make_description(App) + make_groups(App, Mode) +
               "\n" + make_footer(App);
    }
};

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

// Collects what the options say while CLI11 walks the arguments. CLI11 only splits the command
// line into options and values; every judgement, and its message, is made here so that each
// message names its option in the same form.
class TOptionCollector {
  public:
    using THandler = std::function<void(const std::string& Value)>;

    explicit TOptionCollector(CLI::App& App) : App_(App) {}

    void Add(const std::string& Name, const std::string& Shape, const std::string& Description,
             THandler Handler) {
        App_.add_option(
                Name,
                [this, Name, Shape, Handler](const CLI::results_t& Results) {
                    Receive(Name, Shape, Handler, Results);
                    return true;
                },
                Description)
            ->type_name(Shape)
            // Zero values allowed so that a missing value reaches Receive instead of CLI11's own
            // message; one at most, so that a stray word after the value is left over as extra.
            ->expected(0, 1)
            ->allow_extra_args(false)
            // Once per occurrence, which lets Receive tell a repeated option.
            ->trigger_on_parse();
    }

    void Fail(std::string Message) {
        if (!Error_) {
            Error_ = std::move(Message);
        }
    }

    const std::optional<std::string>& Error() const { return Error_; }

  private:
    void Receive(const std::string& Name, const std::string& Shape, const THandler& Handler,
                 const CLI::results_t& Results) {
        if (++Seen_[Name] > 1) {
            Fail(Name + ": given more than once");
        } else if (Results.empty() || Results.front().empty()) {
            Fail(Name + ": missing value (expected " + Shape + ")");
        } else if (!Error_) {
            Handler(Results.front());
        }
    }

    CLI::App& App_;
    std::map<std::string, int> Seen_;
    std::optional<std::string> Error_;
};

std::string LeftOverMessage(const std::string& Argument) {
    if (Argument.size() > 1 && Argument.front() == '-' && Argument != "--") {
        return "unknown option " + Quoted(Argument);
    }
    return "unexpected argument " + Quoted(Argument);
}

void ReadSize(const std::string& Value, TRenderOptions& Options, TOptionCollector& Collector) {
    std::string Error;
    const auto N = ParseIntegers("--size", Value, 'x', 2, "WxH", Error);
    if (N.empty()) {
        Collector.Fail(Error);
        return;
    }
    for (const std::string& Fault : {CheckSide("width", N[0]), CheckSide("height", N[1])}) {
        if (!Fault.empty()) {
            Collector.Fail(Fault);
            return;
        }
    }
    Options.Width = N[0];
    Options.Height = N[1];
}

void ReadGrid(const std::string& Value, TRenderOptions& Options, TOptionCollector& Collector) {
    std::string Error;
    const auto N = ParseIntegers("--grid", Value, 'x', 2, "NXxNY", Error);
    if (N.empty()) {
        Collector.Fail(Error);
        return;
    }
    Options.GridX = N[0];
    Options.GridY = N[1];
}

void ReadHandles(const std::string& Value, TRenderOptions& Options, TOptionCollector& Collector) {
    std::string Error;
    const auto N = ParseIntegers("--handles", Value, ',', HandleValueCount, HandlesShape, Error);
    if (N.empty()) {
        Collector.Fail(Error);
        return;
    }
    std::array<plot::TPoint, 4> Handles{};
    for (std::size_t K = 0; K < Handles.size(); ++K) {
        Handles[K] = plot::MakePoint(N[2 * K], N[2 * K + 1]);
    }
    Options.Handles = Handles;
}

void AddOptions(TOptionCollector& Collector, TRenderOptions& Options) {
    Collector.Add("--size", "WxH", "field size in pixels, 1..16384 each (358x313)",
                  [&](const std::string& V) { ReadSize(V, Options, Collector); });
    Collector.Add("--grid", "NXxNY", "grid intervals along x and y, put into 1..50 (20x20)",
                  [&](const std::string& V) { ReadGrid(V, Options, Collector); });
    Collector.Add("--handles", std::string(HandlesShape),
                  "origin, X, Y, Z axis ends (100,200,20,300,300,200,100,20)",
                  [&](const std::string& V) { ReadHandles(V, Options, Collector); });
    Collector.Add("--png", "FILE", "write the picture as an RGB PNG (- for stdout)",
                  [&](const std::string& V) { Options.PngPath = V; });
    Collector.Add("--trace", "FILE", "write the canvas operations (- for stdout)",
                  [&](const std::string& V) { Options.TracePath = V; });
}

} // namespace

std::string UsageLine() {
    return std::string(Usage);
}

TParseOutcome ParseRenderOptions(const std::vector<std::string>& Args) {
    CLI::App App{"Renders the surface wireframe without a window, through the window's own paint "
                 "routine.",
                 "surface-render"};
    App.formatter(std::make_shared<THelpFormatter>());
    App.get_formatter()->column_width(36);
    App.footer("Exit status: 0 done, 1 an output could not be written, 2 bad arguments.");
    App.allow_extras();

    TRenderOptions Options;
    TOptionCollector Collector(App);
    AddOptions(Collector, Options);

    std::vector<std::string> Reversed(Args.rbegin(), Args.rend());
    try {
        App.parse(Reversed);
    } catch (const CLI::CallForHelp&) {
        return THelpRequest{App.help()};
    } catch (const CLI::ParseError& Fault) {
        Collector.Fail(Fault.what());
    }

    if (!App.remaining().empty()) {
        Collector.Fail(LeftOverMessage(App.remaining().front()));
    }
    if (Options.PngPath == "-" && Options.TracePath == "-") {
        Collector.Fail("--png: standard output is already taken by --trace");
    }
    if (Options.PngPath && !PngAvailable) {
        Collector.Fail("--png is not available in this build (no libpng for its target)");
    }
    if (Collector.Error()) {
        return TArgumentError{*Collector.Error()};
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
