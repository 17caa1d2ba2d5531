#pragma once

#include "PlotState.h"
#include "Point.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace render {

// The field's size at start, and the largest side the renderer accepts.
inline constexpr std::int32_t DefaultWidth = plot::FieldWidth;
inline constexpr std::int32_t DefaultHeight = plot::FieldHeight;
inline constexpr std::int32_t MaxSide = 16384;
inline constexpr std::int32_t DefaultGridCount = plot::StartGridCount;

// What one run of surface-render draws and where it puts the result. StandardOutputName as a path
// means standard output.
struct TRenderOptions {
    std::int32_t Width = DefaultWidth;
    std::int32_t Height = DefaultHeight;
    // As given on the command line; the plot state receives them corrected into 1..50.
    std::int32_t GridX = DefaultGridCount;
    std::int32_t GridY = DefaultGridCount;
    // Absent: the handles of the defaults.
    std::optional<std::array<plot::TPoint, 4>> Handles;
    std::optional<std::string> PngPath;
    std::optional<std::string> TracePath;
    std::optional<std::string> SvgPath;
};

struct THelpRequest {
    std::string Text;
};

// One line that names the offending option or argument, without the program's name.
struct TArgumentError {
    std::string Message;
};

using TParseOutcome = std::variant<TRenderOptions, THelpRequest, TArgumentError>;

// Args are the command-line arguments after the program name, read left to right; the first
// fault is the one reported, and "--help" or "-h" anywhere wins over every fault. Every value is
// checked here, including that no two outputs are one file, so that a run that gets its
// options writes nothing when any argument is wrong.
TParseOutcome ParseRenderOptions(const std::vector<std::string>& Args);

// "usage: surface-render [--size WxH] ...", without a line break.
std::string UsageLine();

// The state the window would hold after its create handler with the grid counts and handles of
// the options: defaults first, then the counts through the spin controls' correction.
plot::TPlotState PlotStateFor(const TRenderOptions& Options);

} // namespace render
