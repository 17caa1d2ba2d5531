#pragma once

#include "Canvas.h"
#include "PlotState.h"

namespace plot {

// Redraws the whole field from the plot state: white field in a black frame, the three axes with
// the four handle circles, then the wireframe as lines of constant x followed by lines of
// constant y. Writes nothing in the state but Axes. Needs NX and NY in 1..50.
void PaintBox1Paint(TPlotState& S, TCanvas& Canvas);

} // namespace plot
