#include "VertexMath.h"

#include "Renderer.h"
#include "Wrap32.h"

#include <algorithm>

namespace plot {

double SurfaceZFromParts(long double CosX, long double SinY, long double YSquaredPlusOne) {
    return static_cast<double>(CosX * SinY / YSquaredPlusOne);
}

TUnitScale MakeUnitScale(double Min, double Max) {
    const long double Width = static_cast<long double>(Max) - Min;
    int Exponent = 0;
    const bool PowerOfTwo = std::isfinite(Width) && std::fabs(std::frexp(Width, &Exponent)) == 0.5L;
    return {Min, Width, PowerOfTwo ? 1.0L / Width : 0.0L};
}

double UnitOf(double Value, const TUnitScale& Scale) {
    const long double Offset = static_cast<long double>(Value) - Scale.Min;
    return static_cast<double>(Scale.Reciprocal != 0.0L ? Offset * Scale.Reciprocal
                                                        : Offset / Scale.Width);
}

std::int32_t RoundToPixel(long double v) {
    // llrintl rounds in the current mode, which the program never leaves: to nearest, ties to even.
    // The library is built without errno for maths functions, so on x86 this is one inline
    // instruction rather than a call.
    return Low32(std::llrint(v));
}

void ExactRow(const TUnitScale& ZScale, TPoint ZAxis, const TColumnParts* Columns,
              std::size_t Count, const TRowParts& Row, double* W, TPoint* Out) {
    for (std::size_t i = 0; i < Count; ++i) {
        W[i] = SurfaceZFromParts(Columns[i].Cos, Row.Sin, Row.Denominator);
    }
    for (std::size_t i = 0; i < Count; ++i) {
        W[i] = UnitOf(W[i], ZScale);
    }
    for (std::size_t i = 0; i < Count; ++i) {
        const long double w = W[i];
        Out[i] = MakePoint(RoundToPixel((Columns[i].PartialX + Row.OffsetX) + ZAxis.X * w),
                           RoundToPixel((Columns[i].PartialY + Row.OffsetY) + ZAxis.Y * w));
    }
}

namespace {

// Nearest integer, ties to even, for |v| < 2^51: adding 1.5 * 2^52 leaves no fraction bit, and the
// rounding mode is to nearest.
double NearestInteger(double v) {
    constexpr double Shift = 0x1.8p52;
    return (v + Shift) - Shift;
}

// The smaller, written as the vector minimum instruction computes it.
double Smaller(double a, double b) {
    return a < b ? a : b;
}

// A hair above v, for sums of magnitudes whose own rounding must not make a bound too small.
double Above(double v) {
    return v * (1.0 + 0x1p-40);
}

} // namespace

TQuickBounds MakeQuickBounds(const TUnitScale& Scale, TPoint ZAxis, const TPartMagnitudes& Most) {
    const auto Reciprocal = static_cast<double>(Scale.Reciprocal);
    if (!std::isfinite(Scale.Min) || !std::isnormal(Reciprocal) ||
        static_cast<long double>(Reciprocal) != Scale.Reciprocal) {
        return {};
    }
    const double Z = Above(Most.Cos * Most.SinOverDenominator);
    const double W = Above(Reciprocal * (Z + std::fabs(Scale.Min)));
    const double Spread = Above(W + W);
    const double ZX = ZAxis.X;
    const double ZY = ZAxis.Y;
    const double ReachX = Above(Most.PartialX + Most.OffsetX + std::fabs(ZX) * W);
    const double ReachY = Above(Most.PartialY + Most.OffsetY + std::fabs(ZY) * W);
    if (!(ReachX < QuickLimit && ReachY < QuickLimit)) {
        return {};
    }
    const double ErrorX =
        Above(QuickErrorScale * (Most.PartialX + Most.OffsetX + std::fabs(ZX) * Spread));
    const double ErrorY =
        Above(QuickErrorScale * (Most.PartialY + Most.OffsetY + std::fabs(ZY) * Spread));
    return {true, Scale.Min, Reciprocal, ZX, ZY, 0.5 - ErrorX, 0.5 - ErrorY};
}

// The arrays never overlap: restrict lets the compiler run the loop on vectors without checking.
// Built twice, the wider vectors chosen at load time where the processor has them. The choice
// needs the loader's indirect functions (ELF on x86-64); other targets build the loop once.
#if defined(__x86_64__) && defined(__ELF__)
#define SURFACE_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define SURFACE_VECTOR_CLONES
#endif
SURFACE_VECTOR_CLONES bool QuickRow(const TQuickBounds& Bounds, std::size_t Count,
                                    const double* __restrict Cos, const double* __restrict PartialX,
                                    const double* __restrict PartialY, double Sin,
                                    double Denominator, double OffsetX, double OffsetY,
                                    double* __restrict OutX, double* __restrict OutY,
                                    double* __restrict OutSlack) {
    const double ZMin = Bounds.ZMin;
    const double Reciprocal = Bounds.Reciprocal;
    const double ZX = Bounds.ZX;
    const double ZY = Bounds.ZY;
    const double SureWithinX = Bounds.SureWithinX;
    const double SureWithinY = Bounds.SureWithinY;
    for (std::size_t i = 0; i < Count; ++i) {
        const double z = Cos[i] * Sin / Denominator;
        const double w = (z - ZMin) * Reciprocal;
        const double PX = (PartialX[i] + OffsetX) + ZX * w;
        const double PY = (PartialY[i] + OffsetY) + ZY * w;
        const double NX = NearestInteger(PX);
        const double NY = NearestInteger(PY);
        OutX[i] = NX;
        OutY[i] = NY;
        OutSlack[i] = Smaller(SureWithinX - std::fabs(PX - NX), SureWithinY - std::fabs(PY - NY));
    }
    return std::all_of(OutSlack, OutSlack + Count, [](double S) { return S > 0.0; });
}

} // namespace plot
