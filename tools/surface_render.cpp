// surface-render: draws one plot state through the window's own paint routine, without a window,
// and writes the canvas operations and/or the picture.

#include "PngFile.h"
#include "RasterCanvas.h"
#include "RenderOptions.h"
#include "Renderer.h"
#include "TraceCanvas.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int ExitDone = 0;
constexpr int ExitCannotWrite = 1;
constexpr int ExitBadArguments = 2;

constexpr const char* StandardOutput = "-";

std::string SystemReason() {
    return errno != 0 ? std::strerror(errno) : "write error";
}

int CannotWrite(const std::string& Path, const std::string& Reason) {
    const std::string Name = Path == StandardOutput ? "standard output" : Path;
    std::cerr << "surface-render: cannot write " << Name << ": " << Reason << '\n';
    return ExitCannotWrite;
}

std::optional<std::string> WriteTraceTo(std::ostream& Out, plot::TPlotState S,
                                        const render::TRenderOptions& Options) {
    plot::TTraceCanvas Canvas(Out, Options.Width, Options.Height);
    errno = 0;
    plot::PaintBox1Paint(S, Canvas);
    Out.flush();
    if (!Out) {
        return SystemReason();
    }
    return std::nullopt;
}

std::optional<std::string> WriteTrace(const std::string& Path, const plot::TPlotState& S,
                                      const render::TRenderOptions& Options) {
    if (Path == StandardOutput) {
        return WriteTraceTo(std::cout, S, Options);
    }
    errno = 0;
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    if (!File) {
        return SystemReason();
    }
    std::optional<std::string> Failure = WriteTraceTo(File, S, Options);
    errno = 0;
    File.close();
    if (!File && !Failure) {
        Failure = SystemReason();
    }
    return Failure;
}

std::optional<std::string> WritePicture(const std::string& Path,
                                        const plot::TRasterCanvas& Canvas) {
    if (Path == StandardOutput) {
        return render::WritePng(stdout, Canvas.Pixels(), Canvas.Width(), Canvas.Height());
    }
    return render::WritePng(Path, Canvas.Pixels(), Canvas.Width(), Canvas.Height());
}

int Render(const render::TRenderOptions& Options) {
    plot::TPlotState S = render::PlotStateFor(Options);
    if (Options.TracePath) {
        if (const auto Failure = WriteTrace(*Options.TracePath, S, Options)) {
            return CannotWrite(*Options.TracePath, *Failure);
        }
    }
    // Without any output the picture is still drawn, so that a run checks the whole path.
    if (Options.PngPath || !Options.TracePath) {
        plot::TRasterCanvas Canvas(Options.Width, Options.Height);
        plot::PaintBox1Paint(S, Canvas);
        if (Options.PngPath) {
            if (const auto Failure = WritePicture(*Options.PngPath, Canvas)) {
                return CannotWrite(*Options.PngPath, *Failure);
            }
        }
    }
    return ExitDone;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> Args(argv + 1, argv + argc);
    const render::TParseOutcome Parsed = render::ParseRenderOptions(Args);
    if (const auto* Help = std::get_if<render::THelpRequest>(&Parsed)) {
        std::cout << Help->Text;
        return ExitDone;
    }
    if (const auto* Error = std::get_if<render::TArgumentError>(&Parsed)) {
        std::cerr << "surface-render: " << Error->Message << '\n' << render::UsageLine() << '\n';
        return ExitBadArguments;
    }
    const auto& Options = std::get<render::TRenderOptions>(Parsed);
    try {
        return Render(Options);
    } catch (const std::bad_alloc&) {
        std::cerr << "surface-render: not enough memory for a " << Options.Width << 'x'
                  << Options.Height << " picture\n";
        return ExitCannotWrite;
    }
}
