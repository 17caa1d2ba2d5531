#pragma once

#include "Canvas.h"
#include "PlotState.h"

namespace plot {

// Redraws the whole field from the plot state: white field in a black frame, the three axes with
// the four handle circles, then the wireframe as lines of constant x followed by lines of
// constant y. Writes nothing in the state but Axes. Needs NX and NY in MinGridCount..MaxGridCount.
// Keeps one thing between runs, per thread: the cosine of every x coordinate and the sine of every
// y coordinate it has met (a TGridTrig), which depend on the coordinate alone, so that a redraw,
// also one after a grid step, takes them from there with the bits a fresh computation gives.
void DrawPlot(TPlotState& S, TCanvas& Canvas);

} // namespace plot
