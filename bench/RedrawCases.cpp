#include "RedrawCases.h"

#include "RasterCanvas.h"
#include "Renderer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace surface_bench {

namespace {

// One full paint per iteration, onto a canvas that lives across iterations like the window's.
void TimeRedraw(benchmark::State& Run, plot::TPlotState S, TFieldSize Size) {
    plot::TRasterCanvas Canvas(Size.Width, Size.Height);
    for (auto _ : Run) {
        plot::DrawPlot(S, Canvas);
        benchmark::DoNotOptimize(Canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

plot::TPlotState SteppedState(TStepAxis Axis, std::uint16_t Grid) {
    plot::TPlotState S = DefaultState(Grid);
    (Axis == TStepAxis::X ? S.NX : S.NY) = static_cast<std::uint16_t>(Grid - 1);
    return S;
}

// A redraw right after a grid step, as a spin control gives: every paint has a grid other than
// the one before it. Alternates between Grid - 1 and Grid intervals along Axis.
void TimeRedrawAfterGridStep(benchmark::State& Run, TStepAxis Axis, std::uint16_t Grid,
                             TFieldSize Size) {
    plot::TPlotState Dense = DefaultState(Grid);
    plot::TPlotState Sparse = SteppedState(Axis, Grid);
    plot::TRasterCanvas Canvas(Size.Width, Size.Height);
    bool Step = false;
    for (auto _ : Run) {
        plot::DrawPlot(Step ? Sparse : Dense, Canvas);
        Step = !Step;
        benchmark::DoNotOptimize(Canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

// A step along x to a grid whose coordinates no paint has met, as the first step to each count
// is: the x range's start moves by a hair at every redraw, so that every column's cosine is
// worked out anew (the rows' sines stay remembered).
void TimeRedrawAfterFirstGridStep(benchmark::State& Run, std::uint16_t Grid, TFieldSize Size) {
    plot::TPlotState Dense = DefaultState(Grid);
    plot::TPlotState Sparse = SteppedState(TStepAxis::X, Grid);
    const double Start = Dense.XMin;
    plot::TRasterCanvas Canvas(Size.Width, Size.Height);
    std::int64_t Redraws = 0;
    for (auto _ : Run) {
        plot::TPlotState& S = Redraws % 2 != 0 ? Sparse : Dense;
        S.XMin = Start + std::ldexp(static_cast<double>(Redraws % (std::int64_t{1} << 20)), -40);
        plot::DrawPlot(S, Canvas);
        ++Redraws;
        benchmark::DoNotOptimize(Canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

// The floor: nothing but white written over the same buffer.
void TimeFill(benchmark::State& Run, TFieldSize Size) {
    plot::TRasterCanvas Canvas(Size.Width, Size.Height);
    for (auto _ : Run) {
        Canvas.Fill(plot::TRasterCanvas::Pack(plot::clWhite));
        benchmark::DoNotOptimize(Canvas.Pixels());
        benchmark::ClobberMemory();
    }
}

plot::TPlotState FarState(const THandleSet& Set, std::uint16_t Grid) {
    plot::TPlotState S = DefaultState(Grid);
    S.Handles = Set.Handles;
    return S;
}

void Register(const std::string& Name, auto&& Body) {
    benchmark::RegisterBenchmark(Name.c_str(), Body)->Unit(benchmark::kMicrosecond);
}

} // namespace

std::string SizeText(TFieldSize Size) {
    return std::to_string(Size.Width) + "x" + std::to_string(Size.Height);
}

std::string GridText(std::uint16_t Grid) {
    return std::to_string(Grid) + "x" + std::to_string(Grid);
}

std::string RedrawName(std::uint16_t Grid, TFieldSize Size) {
    return "Redraw/" + GridText(Grid) + "/" + SizeText(Size);
}

std::string GridStepName(TStepAxis Axis, std::uint16_t Grid, TFieldSize Size) {
    return std::string(Axis == TStepAxis::X ? "Redraw-grid-step-x/" : "Redraw-grid-step-y/") +
           GridText(Grid) + "/" + SizeText(Size);
}

std::string FirstGridStepName(std::uint16_t Grid, TFieldSize Size) {
    return "Redraw-first-grid-step-x/" + GridText(Grid) + "/" + SizeText(Size);
}

std::string GridStepText(TStepAxis Axis, std::uint16_t Grid) {
    const plot::TPlotState S = SteppedState(Axis, Grid);
    return std::to_string(S.NX) + "x" + std::to_string(S.NY) + " <-> " + GridText(Grid);
}

std::string FillName(TFieldSize Size) {
    return "Fill/" + SizeText(Size);
}

std::string FarRedrawName(const THandleSet& Set, std::uint16_t Grid, TFieldSize Size) {
    return std::string("Redraw-") + Set.Name + "/" + GridText(Grid) + "/" + SizeText(Size);
}

plot::TPlotState DefaultState(std::uint16_t Grid) {
    plot::TPlotState S;
    plot::ApplyDefaults(S, Grid, Grid);
    return S;
}

void RegisterRedrawCases() {
    constexpr TFieldSize Small = FieldSizes.front();
    constexpr std::uint16_t Dense = GridCounts.back();
    for (const TStepAxis Axis : StepAxes) {
        Register(GridStepName(Axis, Dense, Small), [Axis](benchmark::State& Run) {
            TimeRedrawAfterGridStep(Run, Axis, Dense, Small);
        });
    }
    Register(FirstGridStepName(Dense, Small),
             [=](benchmark::State& Run) { TimeRedrawAfterFirstGridStep(Run, Dense, Small); });
    for (const TFieldSize Size : FieldSizes) {
        Register(FillName(Size), [Size](benchmark::State& Run) { TimeFill(Run, Size); });
        for (const std::uint16_t Grid : GridCounts) {
            Register(RedrawName(Grid, Size), [Size, Grid](benchmark::State& Run) {
                TimeRedraw(Run, DefaultState(Grid), Size);
            });
            for (const THandleSet& Set : FarHandleSets) {
                Register(FarRedrawName(Set, Grid, Size), [Size, Grid, &Set](benchmark::State& Run) {
                    TimeRedraw(Run, FarState(Set, Grid), Size);
                });
            }
        }
    }
}

} // namespace surface_bench
