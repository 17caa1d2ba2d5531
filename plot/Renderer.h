#pragma once

#include "Canvas.h"
#include "PlotState.h"

namespace plot {

// Redraws the whole field from the plot state: white field in a black frame, the three axes with
// the four handle circles, then the wireframe as lines of constant x followed by lines of
// constant y. Writes nothing in the state but Axes. Needs NX and NY in MinGridCount..MaxGridCount.
// The vertices come from GridVertices (FastRow.h), which keeps one thing between runs, per
// thread: the cosine of every x coordinate and the sine of every y coordinate it has met, so that
// a redraw, also one after a grid step, takes them from there with the bits a fresh computation
// gives.
void DrawPlot(TPlotState& S, TCanvas& Canvas);

// The same picture by its definition, with nothing remembered and nothing shared between
// vertices: the axes from the handles; the brush white; the frame; the origin's circle, then for
// the X, Y and Z ends in turn the axis from the origin and the end's circle; then the lines of
// constant x, i = 0..NX outside, j = 0..NY inside, and the lines of constant y, j outside and i
// inside, each vertex PlainVertex(S, i, j) worked out anew, moved to where its y (or x) equals
// the minimum and lined to everywhere else. DrawPlot makes the same canvas calls but that it may
// hand a run of lines to Polyline; far slower, for the tests to compare with.
void PlainDrawPlot(TPlotState& S, TCanvas& Canvas);

} // namespace plot
