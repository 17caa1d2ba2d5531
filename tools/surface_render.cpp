// surface-render: draws one plot state through the window's own paint routine, without a window,
// and writes the canvas operations, the picture and/or the picture as SVG through the safe output
// files of output/.

#include "FileCalls.h"
#include "OutputRun.h"
#include "OutputTarget.h"
#include "PngFile.h"
#include "RasterCanvas.h"
#include "RenderOptions.h"
#include "Renderer.h"
#include "StandardStreams.h"
#include "SvgCanvas.h"
#include "TraceCanvas.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitCannotWrite = 1;
constexpr int ExitBadArguments = 2;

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

std::optional<std::string> WritePicture(std::FILE* File, plot::TPlotState S,
                                        const render::TRenderOptions& Options) {
    plot::TRasterCanvas Canvas(Options.Width, Options.Height);
    plot::DrawPlot(S, Canvas);
    return render::WritePng(File, Canvas.Pixels(), Canvas.Width(), Canvas.Height());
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

// Draws the state of the options and writes every output asked for; the exit status.
int Render(const render::TRenderOptions& Options) {
    plot::TPlotState S = render::PlotStateFor(Options);
    render::TOutputRun Outputs;
    if (Options.TracePath) {
        Outputs.Add(*Options.TracePath, [&](std::FILE* F) { return WriteTrace(F, S, Options); });
    }
    if (Options.PngPath) {
        Outputs.Add(*Options.PngPath, [&](std::FILE* F) { return WritePicture(F, S, Options); });
    }
    if (Options.SvgPath) {
        Outputs.Add(*Options.SvgPath, [&](std::FILE* F) { return WriteSvg(F, S, Options); });
    }
    if (Outputs.Empty()) {
        // Without any output the picture is still drawn, so that a run checks the whole path.
        plot::TRasterCanvas Canvas(Options.Width, Options.Height);
        plot::DrawPlot(S, Canvas);
    } else if (const auto Failure = Outputs.Write()) {
        render::Say("surface-render: " + Failure->Message() + "\n");
        return ExitCannotWrite;
    }
    return ExitDone;
}

} // namespace

int main(int argc, char** argv) {
    render::PrepareStandardStreams();
    const render::TParseOutcome Parsed =
        render::ParseRenderOptions(render::ArgumentsOf(argc, argv));
    if (const auto* Help = std::get_if<render::THelpRequest>(&Parsed)) {
        if (const auto Failure = render::Print(Help->Text)) {
            const render::TOutputFailure Unwritten{std::string(render::StandardOutputName),
                                                   *Failure};
            render::Say("surface-render: " + Unwritten.Message() + "\n");
            return ExitCannotWrite;
        }
        return ExitDone;
    }
    if (const auto* Error = std::get_if<render::TArgumentError>(&Parsed)) {
        render::Say("surface-render: " + Error->Message + "\n" + render::UsageLine() + "\n");
        return ExitBadArguments;
    }
    const auto& Options = std::get<render::TRenderOptions>(Parsed);
    try {
        return Render(Options);
    } catch (const std::bad_alloc&) {
        render::Say("surface-render: not enough memory for a " + std::to_string(Options.Width) +
                    "x" + std::to_string(Options.Height) + " picture\n");
        return ExitCannotWrite;
    }
}
