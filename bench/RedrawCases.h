#pragma once

#include "PlotState.h"
#include "Point.h"

#include <array>
#include <cstdint>
#include <string>

namespace surface_bench {

struct TFieldSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// The window's default field, a full-HD and a 4K field.
inline constexpr std::array<TFieldSize, 3> FieldSizes{
    {{plot::FieldWidth, plot::FieldHeight}, {1920, 1080}, {3840, 2160}}};
// The start-up grid and the densest one the spin controls allow.
inline constexpr std::array<std::uint16_t, 2> GridCounts{plot::StartGridCount, plot::MaxGridCount};

// Four handles, in the order origin, X end, Y end, Z end.
struct THandleSet {
    const char* Name = "";
    std::array<plot::TPoint, 4> Handles{};
};

inline constexpr std::int32_t Far = 2'000'000'000;

// Handles dragged as far as a 32-bit position goes: every axis vector wraps, and the clipping,
// not the drawing, must carry the cost.
inline constexpr std::array<THandleSet, 2> FarHandleSets{{
    {"far-corners", {{{-Far, -Far}, {Far, -Far}, {-Far, Far}, {Far, Far}}}},
    {"far-mixed", {{{Far, -Far}, {-Far, Far}, {Far, Far}, {-Far, -Far}}}},
}};

// "WxH" and "NxN", as the case names and the goal report write a field and a grid.
std::string SizeText(TFieldSize Size);
std::string GridText(std::uint16_t Grid);

std::string RedrawName(std::uint16_t Grid, TFieldSize Size);
std::string FillName(TFieldSize Size);
// The axis a spin control steps the grid along.
enum class TStepAxis { X, Y };
inline constexpr std::array<TStepAxis, 2> StepAxes{TStepAxis::X, TStepAxis::Y};
// Redraws that alternate between Grid - 1 and Grid intervals along Axis, Grid along the other.
std::string GridStepName(TStepAxis Axis, std::uint16_t Grid, TFieldSize Size);
// The same along x, every redraw's x coordinates new to the memo, as on the first step to a count.
std::string FirstGridStepName(std::uint16_t Grid, TFieldSize Size);
// "49x50 <-> 50x50": the two grids such a case alternates between.
std::string GridStepText(TStepAxis Axis, std::uint16_t Grid);
std::string FarRedrawName(const THandleSet& Set, std::uint16_t Grid, TFieldSize Size);

// The state right after start-up, with both grid counts at Grid.
plot::TPlotState DefaultState(std::uint16_t Grid);

// Registers every case of the run: the redraws, the fills, the far-handle redraws and the redraws
// after a grid step, remembered or first.
void RegisterRedrawCases();

} // namespace surface_bench
