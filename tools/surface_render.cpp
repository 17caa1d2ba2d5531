// surface-render: draws one plot state through the window's own paint routine, without a window,
// and writes the canvas operations, the picture, and/or the picture as SVG.

#include "FileCalls.h"
#include "OutputFile.h"
#include "OutputTarget.h"
#include "PngFile.h"
#include "RasterCanvas.h"
#include "RenderOptions.h"
#include "Renderer.h"
#include "SvgCanvas.h"
#include "TraceCanvas.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitCannotWrite = 1;
constexpr int ExitBadArguments = 2;

// A message on standard error. Should that fail too, there is nowhere left to say so; the exit
// status still tells.
void Say(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stderr);
    std::fflush(stderr);
}

int CannotWrite(const std::string& Path, const std::string& Reason) {
    const std::string Name = Path == render::StandardOutputName ? "standard output" : Path;
    Say("surface-render: cannot write " + Name + ": " + Reason + "\n");
    return ExitCannotWrite;
}

// Text to standard output, checked to the end.
std::optional<std::string> Print(const std::string& Text) {
    errno = 0;
    if (render::files::WasClosedAtStart(1)) {
        return std::strerror(EBADF);
    }
    if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size() ||
        std::fflush(stdout) != 0) {
        return render::files::SystemReason();
    }
    return std::nullopt;
}

// One output of the run: where it goes, what it holds, and the file being written.
struct TOutput {
    enum class TKind { Trace, Picture, Svg };
    std::string Path;
    TKind Kind = TKind::Trace;
    render::TOutputFile File;
};

std::optional<std::string> WriteBytes(std::FILE* File, const std::string& Bytes) {
    errno = 0;
    if (std::fwrite(Bytes.data(), 1, Bytes.size(), File) != Bytes.size()) {
        return render::files::SystemReason();
    }
    return std::nullopt;
}

std::optional<std::string> WriteTrace(std::FILE* File, plot::TPlotState S,
                                      const render::TRenderOptions& Options) {
    // The trace is small whatever the size (the grid has at most 51 x 51 vertices), so it is
    // collected first and written in one go.
    std::ostringstream Text;
    plot::TTraceCanvas Canvas(Text, Options.Width, Options.Height);
    plot::DrawPlot(S, Canvas);
    return WriteBytes(File, Text.str());
}

std::optional<std::string> WriteSvg(std::FILE* File, plot::TPlotState S,
                                    const render::TRenderOptions& Options) {
    // An element per canvas operation, a few hundred kilobytes at most: collected first, too.
    std::ostringstream Text;
    render::TSvgCanvas Canvas(Text, Options.Width, Options.Height);
    plot::DrawPlot(S, Canvas);
    Canvas.End();
    return WriteBytes(File, Text.str());
}

std::optional<std::string> WritePicture(std::FILE* File, plot::TPlotState S,
                                        const render::TRenderOptions& Options) {
    plot::TRasterCanvas Canvas(Options.Width, Options.Height);
    plot::DrawPlot(S, Canvas);
    return render::WritePng(File, Canvas.Pixels(), Canvas.Width(), Canvas.Height());
}

std::optional<std::string> WriteOutput(const TOutput& Output, const plot::TPlotState& S,
                                       const render::TRenderOptions& Options) {
    if (Output.Kind == TOutput::TKind::Picture) {
        return WritePicture(Output.File.Stream(), S, Options);
    }
    if (Output.Kind == TOutput::TKind::Svg) {
        return WriteSvg(Output.File.Stream(), S, Options);
    }
    return WriteTrace(Output.File.Stream(), S, Options);
}

// Keeps the old file of every output but the one renamed last, in Order; the one whose old file
// cannot be kept so (on a file system without hard links, say, or another user's file in a shared
// folder) becomes the last. Where two cannot, the run is refused: its exit status, or ExitDone.
int KeepOldFiles(std::vector<TOutput*>& Order) {
    bool LastChosen = false;
    for (std::size_t K = 0; K + 1 < Order.size(); ++K) {
        auto Failure = Order[K]->File.KeepOld();
        if (Failure && !LastChosen) {
            std::swap(Order[K], Order.back());
            LastChosen = true;
            Failure = Order[K]->File.KeepOld();
        }
        if (Failure) {
            return CannotWrite(Order[K]->Path, "its old content cannot be kept while another "
                                               "output is put in place: " +
                                                   *Failure);
        }
    }
    return ExitDone;
}

// Puts every finished output in place, all or none: the old files of the outputs renamed before
// the last are kept under second names until every rename has succeeded, so that a failed rename
// can put them back. No stop signal comes between the renames. Returns the exit status.
int CommitOutputs(std::list<TOutput>& Outputs) {
    render::files::HoldStopSignals();
    std::vector<TOutput*> Order;
    for (TOutput& Output : Outputs) {
        Order.push_back(&Output);
    }
    int Status = KeepOldFiles(Order);
    for (std::size_t K = 0; K < Order.size() && Status == ExitDone; ++K) {
        const auto Failure = Order[K]->File.Commit();
        if (!Failure) {
            continue;
        }
        std::string Message = *Failure;
        for (std::size_t Done = 0; Done < K; ++Done) {
            if (const auto NotUndone = Order[Done]->File.Undo()) {
                Message += "; " + Order[Done]->Path + " was replaced and its old content is in " +
                           Order[Done]->File.KeptName() + " (" + *NotUndone + ")";
            } else {
                Message += "; " + Order[Done]->Path + " is as it was";
            }
        }
        Status = CannotWrite(Order[K]->Path, Message);
    }
    for (TOutput& Output : Outputs) {
        Output.File.Settle();
    }
    render::files::ReleaseStopSignals();
    return Status;
}

// Opens every output, writes and finishes each, and only then puts them in place: a run
// replaces all of its outputs or none. Returns the exit status.
int WriteOutputs(std::list<TOutput>& Outputs, const render::TRenderOptions& Options) {
    const plot::TPlotState S = render::PlotStateFor(Options);
    for (TOutput& Output : Outputs) {
        if (const auto Failure = Output.File.Open(Output.Path)) {
            return CannotWrite(Output.Path, *Failure);
        }
    }
    for (TOutput& Output : Outputs) {
        auto Failure = WriteOutput(Output, S, Options);
        if (!Failure) {
            Failure = Output.File.Finish();
        }
        if (Failure) {
            return CannotWrite(Output.Path, *Failure);
        }
    }
    return CommitOutputs(Outputs);
}

int Render(const render::TRenderOptions& Options) {
    // A list, as an output file stays where it was made.
    std::list<TOutput> Outputs;
    if (Options.TracePath) {
        Outputs.emplace_back(*Options.TracePath, TOutput::TKind::Trace);
    }
    if (Options.PngPath) {
        Outputs.emplace_back(*Options.PngPath, TOutput::TKind::Picture);
    }
    if (Options.SvgPath) {
        Outputs.emplace_back(*Options.SvgPath, TOutput::TKind::Svg);
    }
    if (Outputs.empty()) {
        // Without any output the picture is still drawn, so that a run checks the whole path.
        plot::TPlotState S = render::PlotStateFor(Options);
        plot::TRasterCanvas Canvas(Options.Width, Options.Height);
        plot::DrawPlot(S, Canvas);
        return ExitDone;
    }
    return WriteOutputs(Outputs, Options);
}

} // namespace

int main(int argc, char** argv) {
    // Before anything is opened, so that no output takes a closed standard stream's place.
    render::files::OpenClosedStandardStreams();
    render::files::ReportWriteFaultsAsErrors();
    const std::vector<std::string> Args(argv + 1, argv + argc);
    const render::TParseOutcome Parsed = render::ParseRenderOptions(Args);
    if (const auto* Help = std::get_if<render::THelpRequest>(&Parsed)) {
        if (const auto Failure = Print(Help->Text)) {
            return CannotWrite(std::string(render::StandardOutputName), *Failure);
        }
        return ExitDone;
    }
    if (const auto* Error = std::get_if<render::TArgumentError>(&Parsed)) {
        Say("surface-render: " + Error->Message + "\n" + render::UsageLine() + "\n");
        return ExitBadArguments;
    }
    const auto& Options = std::get<render::TRenderOptions>(Parsed);
    try {
        return Render(Options);
    } catch (const std::bad_alloc&) {
        Say("surface-render: not enough memory for a " + std::to_string(Options.Width) + "x" +
            std::to_string(Options.Height) + " picture\n");
        return ExitCannotWrite;
    }
}
