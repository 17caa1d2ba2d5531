// The 50 x 50 redraw of the designed field, timed the same way in the page's WebAssembly build
// and in a native one of the same code and flags: one line, "redraw-50x50 MICROSECONDS", the
// median over Rounds rounds of Redraws redraws each (bench/web/bench_web.py runs both).

#include "PlotState.h"
#include "RasterCanvas.h"
#include "Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 15;
constexpr int Redraws = 200;
constexpr std::uint16_t Grid = 50;

// Read after every round, so that no redraw can be left out.
volatile std::uint32_t Seen = 0;

double RoundMicroseconds(plot::TPlotState& S, plot::TRasterCanvas& Canvas) {
    const auto Start = std::chrono::steady_clock::now();
    for (int K = 0; K < Redraws; ++K) {
        plot::DrawPlot(S, Canvas);
        Seen = Seen + Canvas.PixelAt(K % Canvas.Width(), 0);
    }
    const std::chrono::duration<double, std::micro> Took = std::chrono::steady_clock::now() - Start;
    return Took.count() / Redraws;
}

} // namespace

int main() {
    plot::TPlotState S;
    plot::ApplyDefaults(S, Grid, Grid);
    plot::TRasterCanvas Canvas(plot::FieldWidth, plot::FieldHeight);
    RoundMicroseconds(S, Canvas); // warms the caches and, in the browser, the compiled code
    std::vector<double> Times;
    for (int Round = 0; Round < Rounds; ++Round) {
        Times.push_back(RoundMicroseconds(S, Canvas));
    }
    std::nth_element(Times.begin(), Times.begin() + Rounds / 2, Times.end());
    std::printf("redraw-50x50 %.3f\n", Times[Rounds / 2]);
    return 0;
}
