/*
 * Turns the times kept by the reporter into a table and a list of goal verdicts on one stream.
 * Times are looked up by case name, and a missing one travels on as an empty optional: Ratio
 * passes it along, Cell shows it as a dash and PrintGoal counts it as not met. PrintGoalReport
 * runs the parts in order and joins their verdicts into its result, so it has to be called after
 * the benchmarks have run.
 */
#include "GoalReport.h"

#include "PngCases.h"
#include "RedrawCases.h"

#include <cstdio>
#include <optional>
#include <string>

namespace surface_bench {

namespace {

// Pattern must hold exactly one conversion, for a double. The text is cut at 31 characters, the
// buffer's size less its terminator.
std::string Format(const char* Pattern, double Value) {
    char Text[32];
    std::snprintf(Text, sizeof Text, Pattern, Value);
    return Text;
}

} // namespace

std::string Cell(std::optional<double> Value, const char* Pattern) {
    return Value ? Format(Pattern, *Value) : std::string("-");
}

std::optional<double> Ratio(std::optional<double> Over, std::optional<double> Under) {
    // The check on Under keeps a zero or negative time from giving an infinite or meaningless
    // ratio; the empty result then ends as a dash or as NOT MEASURED.
    if (!Over || !Under || *Under <= 0.0) {
        return std::nullopt;
    }
    return *Over / *Under;
}

namespace {

// A text that fills or exceeds Width still gets one space, so that neighbouring columns never run
// together: "abcdefg" at width 7 comes out 8 characters long.
std::string Padded(const std::string& Text, std::size_t Width) {
    return Text.size() >= Width ? Text + " " : Text + std::string(Width - Text.size(), ' ');
}

void PrintHeader(std::ostream& Out) {
    Out << Padded("grid", 7) << Padded("field", 11) << Padded("redraw ms", 11)
        << Padded("fill ms", 10) << Padded("redraw/fill", 13);
    // These widths, 17 and 11, and the five before them must match those in PrintRow, which walks
    // the same sets in the same order.
    for (const THandleSet& Set : FarHandleSets) {
        Out << Padded(std::string(Set.Name) + " ms", 17) << Padded("x default", 11);
    }
    Out << '\n';
}

void PrintRow(const TSummaryReporter& Results, std::uint16_t Grid, TFieldSize Size,
              std::ostream& Out) {
    const auto Redraw = Results.Milliseconds(RedrawName(Grid, Size));
    const auto Fill = Results.Milliseconds(FillName(Size));
    Out << Padded(GridText(Grid), 7) << Padded(SizeText(Size), 11) << Padded(Cell(Redraw), 11)
        << Padded(Cell(Fill), 10) << Padded(Cell(Ratio(Redraw, Fill), "%.3f"), 13);
    for (const THandleSet& Set : FarHandleSets) {
        const auto FarRedraw = Results.Milliseconds(FarRedrawName(Set, Grid, Size));
        Out << Padded(Cell(FarRedraw), 17) << Padded(Cell(Ratio(FarRedraw, Redraw), "%.3f"), 11);
    }
    Out << '\n';
}

} // namespace

bool PrintGoal(const std::string& What, std::optional<double> Measured, double Limit,
               const char* Unit, std::ostream& Out) {
    // A figure equal to Limit meets the goal. The comparison uses the full Limit and not its
    // printed form: a limit of 1.0 / 3.0 is shown as 0.3333.
    const bool Met = Measured && *Measured <= Limit;
    Out << "goal " << Padded(What, 52) << Padded(Cell(Measured, "%.4f") + Unit, 12)
        << "<= " << Padded(Format("%.4g", Limit) + Unit, 10)
        << (Measured ? (Met ? "MET" : "MISSED") : "NOT MEASURED") << '\n';
    return Met;
}

namespace {

// The worst far-handle ratio over every set, grid and size, with where it occurred.
struct TWorst {
    std::optional<double> Ratio;
    std::string Where;
};

// Each far-handle time is divided by the default redraw of the same grid and size, so 0.3 ms
// against 0.2 ms counts as 1.5. On a tie the case met first is kept.
TWorst WorstFarRatio(const TSummaryReporter& Results) {
    TWorst Worst;
    bool Complete = true;
    for (const TFieldSize Size : FieldSizes) {
        for (const std::uint16_t Grid : GridCounts) {
            const auto Default = Results.Milliseconds(RedrawName(Grid, Size));
            for (const THandleSet& Set : FarHandleSets) {
                const auto R = Ratio(Results.Milliseconds(FarRedrawName(Set, Grid, Size)), Default);
                Complete = Complete && R.has_value();
                if (R && (!Worst.Ratio || *R > *Worst.Ratio)) {
                    Worst = {R, FarRedrawName(Set, Grid, Size)};
                }
            }
        }
    }
    // The largest of an incomplete set could hide a worse case, so a single missing ratio
    // withdraws the result and the goal reads NOT MEASURED.
    if (!Complete) {
        Worst.Ratio.reset();
    }
    return Worst;
}

} // namespace

bool PrintGoalReport(const TSummaryReporter& Results, std::ostream& Out) {
    Out << "\nOne redraw against the floor (CPU time per call, median over the repetitions)\n";
    PrintHeader(Out);
    for (const std::uint16_t Grid : GridCounts) {
        for (const TFieldSize Size : FieldSizes) {
            PrintRow(Results, Grid, Size, Out);
        }
    }

    // The picks rely on the order of the arrays: the smallest field first, the largest field and
    // the densest grid last.
    constexpr TFieldSize Small = FieldSizes.front();
    constexpr TFieldSize Large = FieldSizes.back();
    constexpr std::uint16_t Dense = GridCounts.back();
    const std::string DenseOnSmall = GridText(Dense) + " at " + SizeText(Small);
    const auto SameGrid = Results.Milliseconds(RedrawName(Dense, Small));
    for (const TStepAxis Axis : StepAxes) {
        Out << DenseOnSmall << " right after a grid step (" << GridStepText(Axis, Dense)
            << "): " << Cell(Results.Milliseconds(GridStepName(Axis, Dense, Small))) << " ms\n";
    }
    // The first-step figures are for information only; no goal is tied to them and they do not
    // touch the returned verdict.
    Out << DenseOnSmall << " right after a first step to a grid ("
        << GridStepText(TStepAxis::X, Dense)
        << ", every x new): " << Cell(Results.Milliseconds(FirstGridStepName(Dense, Small)))
        << " ms, "
        << Cell(Ratio(Results.Milliseconds(FirstGridStepName(Dense, Small)), SameGrid), "%.3f")
        << "x the same grid\n\n";
    bool AllMet =
        PrintGoal(DenseOnSmall + ", per redraw", SameGrid, SmallFieldBudgetMs, " ms", Out);
    // Unlike &&, the &= always evaluates its right side, so the later goals are still printed
    // after one has missed.
    AllMet &= PrintGoal(GridText(Dense) + " at " + SizeText(Large) + ", redraw / fill",
                        Ratio(Results.Milliseconds(RedrawName(Dense, Large)),
                              Results.Milliseconds(FillName(Large))),
                        LargeFieldOverFill, "x", Out);
    const TWorst Worst = WorstFarRatio(Results);
    AllMet &= PrintGoal("far handles / default, worst of all cases", Worst.Ratio,
                        FarHandlesOverDefault, "x", Out);
    if (Worst.Ratio) {
        Out << "     (worst case: " << Worst.Where << ")\n";
    }
    // Each grid coordinate's cosine or sine is worked out once, so a step costs about what a
    // redraw of the same grid does.
    for (const TStepAxis Axis : StepAxes) {
        AllMet &= PrintGoal(DenseOnSmall + " after " + GridStepText(Axis, Dense) + " / same grid",
                            Ratio(Results.Milliseconds(GridStepName(Axis, Dense, Small)), SameGrid),
                            GridStepOverRedraw, "x", Out);
    }
    AllMet &= PrintPngGoals(Results, Out);
    return AllMet;
}

} // namespace surface_bench
