#pragma once

#include "Canvas.h"
#include "PlotState.h"

#include <cstdint>

namespace plot {

// Redraws the whole field from the plot state: white field in a black frame, the three axes with
// the four handle circles, then the wireframe as lines of constant x followed by lines of
// constant y. Writes nothing in the state but Axes. Needs NX and NY in 1..50.
void PaintBox1Paint(TPlotState& S, TCanvas& Canvas);

// cos(x) * sin(y) / (y * y + 1), in extended precision, rounded once to double.
double SurfaceZ(double x, double y);

// Nearest integer with ties to even, formed as a 64-bit integer of which the low 32 bits are kept.
std::int32_t RoundToPixel(long double v);

void DrawHandle(TCanvas& Canvas, TPoint P, std::uint16_t R);
void DrawSegment(TCanvas& Canvas, TPoint A, TPoint B);
void PenMoveTo(TCanvas& Canvas, TPoint P);
void PenLineTo(TCanvas& Canvas, TPoint P);

} // namespace plot
