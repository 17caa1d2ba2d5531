// The remembered cosines and sines of the grid coordinates against their plain computation, on
// first sight and when met again, and when the ranges move the coordinates under the same slots.
#include "GridTrig.h"

#include "ExtendedTrig.h"
#include "PlotState.h"
#include "VertexMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

struct TRanges {
    const char* Name;
    double Min;
    double Max;
};

void PrintTo(const TRanges& Ranges, std::ostream* Out) {
    *Out << Ranges.Name;
}

class GridTrigOver : public testing::TestWithParam<std::vector<TRanges>> {};

// Every slot of every count, range after range through one memo and each range twice: each value
// equals Cos(x) or Sin(y) to the bit, whatever the memo held before.
TEST_P(GridTrigOver, GivesThePlainValuesOfEveryCoordinate) {
    plot::TGridTrig Trig;
    for (const TRanges& R : GetParam()) {
        for (const char* Pass : {"first", "again"}) {
            for (std::int32_t Count = plot::MinGridCount; Count <= plot::MaxGridCount; ++Count) {
                const auto N = static_cast<std::uint16_t>(Count);
                const double Delta = plot::GridSpacing(R.Min, R.Max, N);
                for (std::int32_t k = 0; k <= Count; ++k) {
                    const double v = plot::GridCoordinate(k, Delta, R.Min);
                    ASSERT_EQ(Trig.Cos(N, k, v).Bits(), plot::Cos(v).Bits())
                        << R.Name << ' ' << Pass << " cos, " << k << " of " << Count;
                    ASSERT_EQ(Trig.Sin(N, k, v).Bits(), plot::Sin(v).Bits())
                        << R.Name << ' ' << Pass << " sin, " << k << " of " << Count;
                }
            }
        }
    }
}

const TRanges Default{"default", -2.0, 4.0};
const TRanges Shifted{"shifted", -1.5, 4.5};
const TRanges Far{"far", 1e6, 1e6 + 3.0};

INSTANTIATE_TEST_SUITE_P(Ranges, GridTrigOver,
                         testing::Values(std::vector<TRanges>{Default},
                                         std::vector<TRanges>{Default, Shifted, Default},
                                         std::vector<TRanges>{Far, Default}),
                         [](const testing::TestParamInfo<std::vector<TRanges>>& Info) {
                             std::string Name;
                             for (const TRanges& R : Info.param) {
                                 Name += (Name.empty() ? "" : "Then") + std::string(R.Name);
                             }
                             return Name;
                         });

// The two functions are remembered apart: the same count, index and coordinate give cos for one
// and sin for the other.
TEST(GridTrig, KeepsCosinesAndSinesApart) {
    plot::TGridTrig Trig;
    const double x = plot::GridCoordinate(3, plot::GridSpacing(-2.0, 4.0, 7), -2.0);
    EXPECT_EQ(Trig.Cos(7, 3, x).Bits(), plot::Cos(x).Bits());
    EXPECT_EQ(Trig.Sin(7, 3, x).Bits(), plot::Sin(x).Bits());
    EXPECT_EQ(Trig.Cos(7, 3, x).Bits(), plot::Cos(x).Bits());
    EXPECT_NE(plot::Cos(x).Bits(), plot::Sin(x).Bits());
}

} // namespace
