// Prints one line per random plot state: the state, then a digest of the whole trace its paint
// draws (and the picture's size). Built against both cores; the two outputs must be identical.
#include "PlotState.h"
#include "Renderer.h"
#include "TraceCanvas.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

// FNV-1a over the trace's text.
std::uint64_t Digest(const std::string& Text) {
    std::uint64_t h = 14695981039346656037u;
    for (const unsigned char c : Text) {
        h = (h ^ c) * 1099511628211u;
    }
    return h;
}

std::int32_t Coordinate(std::mt19937& Rng, int Kind) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    switch (Kind) {
    case 0:
        return std::uniform_int_distribution<std::int32_t>(-400, 800)(Rng);
    case 1:
        return std::uniform_int_distribution<std::int32_t>(Min, Max)(Rng);
    case 2: // beside the 32-bit limits
        return Rng() % 2 ? Max - std::uniform_int_distribution<std::int32_t>(0, 1000)(Rng)
                         : Min + std::uniform_int_distribution<std::int32_t>(0, 1000)(Rng);
    default:
        return std::uniform_int_distribution<std::int32_t>(-70000, 70000)(Rng);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int States = argc > 1 ? std::stoi(argv[1]) : 3000;
    std::mt19937 Rng(12);
    std::uniform_int_distribution<int> Count(plot::MinGridCount, plot::MaxGridCount);
    for (int Case = 0; Case < States; ++Case) {
        plot::TPlotState S;
        plot::ApplyDefaults(S, plot::StartGridCount, plot::StartGridCount);
        S.NX = static_cast<std::uint16_t>(Count(Rng));
        S.NY = Case % 5 == 0 ? S.NX : static_cast<std::uint16_t>(Count(Rng));
        const int Kind = Case % 4;
        for (plot::TPoint& H : S.Handles) {
            // Mostly one kind per state; now and then one handle of another.
            const int HandleKind = Rng() % 8 == 0 ? static_cast<int>(Rng() % 4) : Kind;
            H = {Coordinate(Rng, HandleKind), Coordinate(Rng, HandleKind)};
        }
        // A z range of a width that is no power of two: every vertex the extended way.
        if (Case % 7 == 6) {
            S.ZMax = 1.5;
        }
        std::ostringstream Trace;
        plot::TTraceCanvas Canvas(Trace, 200 + Case % 300, 100 + Case % 200);
        plot::PaintBox1Paint(S, Canvas);
        std::printf("%d %d %d", Case, S.NX, S.NY);
        for (const plot::TPoint& H : S.Handles) {
            std::printf(" %d %d", H.X, H.Y);
        }
        std::printf(" %zu %016llx\n", Trace.str().size(),
                    static_cast<unsigned long long>(Digest(Trace.str())));
    }
    return 0;
}
