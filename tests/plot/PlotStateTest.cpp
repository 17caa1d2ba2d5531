/*
 * Checks what a new TPlotState holds and which of its fields ApplyDefaults sets, leaves alone or
 * narrows to 16 bits.
 */
#include "PlotState.h"

#include <gtest/gtest.h>

namespace {

using plot::TPlotState;
using plot::TPoint;

TEST(PlotState, StartsZeroWithNoHandlePicked) {
    const TPlotState S;
    for (const TPoint& P : S.Handles) {
        EXPECT_EQ(P, TPoint{});
    }
    EXPECT_EQ(S.DragIndex, -1);
    EXPECT_EQ(S.HandleRadius, 0);
    EXPECT_EQ(S.NX, 0);
    EXPECT_EQ(S.XMax, 0.0);
}

TEST(ApplyDefaults, SetsTheDesignedStateAndLeavesTheRestAlone) {
    TPlotState S;
    // These fields get values that differ from their initial ones, so an ApplyDefaults that reset
    // them would be noticed.
    S.MousePos = {3, 4};
    S.DragIndex = 2;
    S.Axes[1] = {9, 9};
    plot::ApplyDefaults(S, 20, 20);

    EXPECT_EQ(S.Handles[0], (TPoint{100, 200}));
    EXPECT_EQ(S.Handles[1], (TPoint{20, 300}));
    EXPECT_EQ(S.Handles[2], (TPoint{300, 200}));
    EXPECT_EQ(S.Handles[3], (TPoint{100, 20}));
    EXPECT_EQ(S.HandleRadius, 5);
    EXPECT_EQ(S.XMin, -2.0);
    EXPECT_EQ(S.XMax, 4.0);
    EXPECT_EQ(S.YMin, -2.0);
    EXPECT_EQ(S.YMax, 4.0);
    EXPECT_EQ(S.ZMin, -2.0);
    EXPECT_EQ(S.ZMax, 2.0);
    EXPECT_EQ(S.NX, 20);
    EXPECT_EQ(S.NY, 20);
    // Not the defaults' business.
    EXPECT_EQ(S.MousePos, (TPoint{3, 4}));
    EXPECT_EQ(S.DragIndex, 2);
    EXPECT_EQ(S.Axes[1], (TPoint{9, 9}));
    EXPECT_EQ(S.Axes[0], TPoint{});
}

TEST(ApplyDefaults, TakesTheLow16BitsOfEachSpinValue) {
    TPlotState S;
    plot::ApplyDefaults(S, 7, 50);
    EXPECT_EQ(S.NX, 7);
    EXPECT_EQ(S.NY, 50);
    // No clamping happens here, unlike in HandleGridChange: 65539 keeps its low 16 bits, 3, and -1
    // becomes 65535.
    plot::ApplyDefaults(S, 65536 + 3, -1);
    EXPECT_EQ(S.NX, 3);
    EXPECT_EQ(S.NY, 65535);
}

} // namespace
