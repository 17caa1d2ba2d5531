#include "RasterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace plot {

namespace {

// Products of two 33-bit quantities: exact in 128 bits (a GCC and Clang extension).
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

constexpr std::uint32_t PenPixel = TRasterCanvas::Pack(clBlack);

// Rectangles and ellipses accept their two corners in either order. The box is normalised once,
// here, so that Left <= Right and Top <= Bottom; it then covers columns Left..Right-1 and rows
// Top..Bottom-1, the right and bottom bounds excluded. A box of zero width or height covers
// nothing.
struct TBox {
    std::int64_t Left, Top, Right, Bottom;

    std::int64_t Width() const { return Right - Left; }
    std::int64_t Height() const { return Bottom - Top; }
    bool Empty() const { return Left == Right || Top == Bottom; }
};

TBox NormalizeBox(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

// The rows of a box that lie in a buffer Height rows high, First..Last; none when First > Last.
struct TRowRange {
    std::int64_t First, Last;
};

TRowRange VisibleRows(const TBox& B, std::int32_t Height) {
    return {std::max<std::int64_t>(B.Top, 0), std::min<std::int64_t>(B.Bottom, Height) - 1};
}

// Largest s with s * s <= q.
std::uint64_t SquareRootFloor(std::uint64_t q) {
    // The double's square root is within one of the answer (q rounded to 53 bits moves its root by
    // far less than one); the loops settle the boundary exactly, on every target.
    auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(q)));
    while (static_cast<UInt128>(s) * s > q) {
        --s;
    }
    while (static_cast<UInt128>(s + 1) * (s + 1) <= q) {
        ++s;
    }
    return s;
}

// Columns First..Last of one row of an ellipse; empty when First > Last.
struct TSpan {
    std::int64_t First = 1;
    std::int64_t Last = 0;

    bool Empty() const { return First > Last; }
};

// A pixel belongs to the ellipse inscribed in a box when its centre lies in the closed ellipse.
// With w, h the box's size and dx = 2x + 1 - (Left + Right), dy = 2y + 1 - (Top + Bottom) the
// doubled offsets of the pixel centre from the box's centre, that is
//     dx^2 * h^2 + dy^2 * w^2 <= w^2 * h^2,
// decided in integers. Each row is one span, symmetric about the centre.
TSpan EllipseRow(const TBox& B, std::int64_t y) {
    if (y < B.Top || y >= B.Bottom) {
        return {};
    }
    const auto w = static_cast<UInt128>(B.Width());
    const auto h = static_cast<UInt128>(B.Height());
    const std::int64_t dy = 2 * y + 1 - (B.Top + B.Bottom);
    const auto dy2 = static_cast<UInt128>(static_cast<Int128>(dy) * dy);
    // dx^2 <= w^2 (h^2 - dy^2) / h^2, which is below 2^64 since |dy| < h.
    const auto q = static_cast<std::uint64_t>(w * w * (h * h - dy2) / (h * h));
    auto m = static_cast<std::int64_t>(SquareRootFloor(q));
    // dx is odd exactly when the width is even.
    if ((m & 1) == (B.Width() & 1)) {
        --m;
    }
    if (m < 0) {
        return {};
    }
    const std::int64_t Twice = B.Left + B.Right - 1;
    return {(Twice - m) / 2, (Twice + m) / 2};
}

// The part of a row's span that is inside the ellipse with all four neighbours inside too.
TSpan InteriorOf(TSpan Row, TSpan Above, TSpan Below) {
    if (Row.Empty() || Above.Empty() || Below.Empty()) {
        return {};
    }
    return {std::max({Row.First + 1, Above.First, Below.First}),
            std::min({Row.Last - 1, Above.Last, Below.Last})};
}

// The pixels of a one-pixel line, as the platform's graphics layer draws it (its "diamond"
// rule), decided here and nowhere else:
//
//   - The major axis is x when |dx| >= |dy|, else y; Major = max(|dx|, |dy|), Minor the other.
//     The line lights one pixel per step along the major axis, Major pixels in all: step 0 is the
//     start point, the end point itself is left out.
//   - After t steps the ideal line lies t * Minor / Major pixels from the start along the minor
//     axis, and the pixel nearest to it is lit.
//   - Where it lies exactly halfway between two pixels (2 t Minor an odd multiple of Major), the
//     one with the smaller minor coordinate is lit: of two stacked pixels the upper one on a flat
//     line, of two side-by-side pixels the left one on a steep line, whichever way the line is
//     drawn. A line and its reverse therefore differ only in their end pixels.
//
// In integers: the minor offset from the start after t steps is
//     floor((2 t Minor + Bias) / (2 Major)),
// with Bias = Major - 1 when the minor coordinate grows along the line (a tie rounds down, back to
// the start's side) and Bias = Major when it shrinks (a tie rounds up, away from the start, to the
// smaller coordinate). Off a tie both biases round to the nearest pixel. The walks below keep the
// remainder of that division as their error term; the clipping inverts the same quotient.
struct TWalk {
    std::int64_t Major; // the number of pixels, end excluded
    std::int64_t Minor;
    std::int64_t Bias; // below 2 Major
};

TWalk WalkOf(std::int64_t MajorDelta, std::int64_t MinorDelta) {
    const std::int64_t Major = MajorDelta < 0 ? -MajorDelta : MajorDelta;
    const std::int64_t Minor = MinorDelta < 0 ? -MinorDelta : MinorDelta;
    return {Major, Minor, MinorDelta < 0 ? Major : Major - 1};
}

Int128 StepNumerator(const TWalk& L, std::int64_t t) {
    return static_cast<Int128>(2) * t * L.Minor + L.Bias;
}

// Minor offset after t steps.
std::int64_t MinorAt(const TWalk& L, std::int64_t t) {
    return static_cast<std::int64_t>(StepNumerator(L, t) / (static_cast<Int128>(2) * L.Major));
}

// The error term of the walk after t steps: the remainder of MinorAt's division. The walk makes a
// minor step whenever adding 2 Minor brings it to 2 Major or above.
std::int64_t ErrorAt(const TWalk& L, std::int64_t t) {
    return static_cast<std::int64_t>(StepNumerator(L, t) % (static_cast<Int128>(2) * L.Major));
}

std::int64_t CeilDiv(Int128 a, Int128 b) { // b > 0
    const Int128 q = a / b;
    return static_cast<std::int64_t>(q * b < a ? q + 1 : q);
}

// First step whose minor offset is at least k (Minor > 0): the least t with
// StepNumerator(t) >= 2 k Major.
std::int64_t FirstStepReaching(const TWalk& L, std::int64_t k) {
    if (k <= 0) {
        return 0;
    }
    return CeilDiv(static_cast<Int128>(2) * k * L.Major - L.Bias, static_cast<Int128>(2) * L.Minor);
}

// Last step whose minor offset is at most k (k >= 0, Minor > 0): the greatest t with
// StepNumerator(t) < 2 (k + 1) Major.
std::int64_t LastStepWithin(const TWalk& L, std::int64_t k) {
    return CeilDiv(static_cast<Int128>(2) * (k + 1) * L.Major - L.Bias,
                   static_cast<Int128>(2) * L.Minor) -
           1;
}

// Steps t with Lo <= Start + Sign * Offset(t) <= Hi, for an offset that is t itself or, on the
// minor axis, non-decreasing in t. Returns an empty range as First > Last.
struct TStepRange {
    std::int64_t First, Last;
};

TStepRange MajorSteps(std::int64_t Start, int Sign, std::int64_t Lo, std::int64_t Hi) {
    return Sign > 0 ? TStepRange{Lo - Start, Hi - Start} : TStepRange{Start - Hi, Start - Lo};
}

TStepRange MinorSteps(const TWalk& L, std::int64_t Start, int Sign, std::int64_t Lo,
                      std::int64_t Hi) {
    const std::int64_t OffLo = Sign > 0 ? Lo - Start : Start - Hi;
    const std::int64_t OffHi = Sign > 0 ? Hi - Start : Start - Lo;
    if (L.Minor == 0) {
        return OffLo <= 0 && 0 <= OffHi ? TStepRange{0, L.Major - 1} : TStepRange{1, 0};
    }
    if (OffHi < 0) {
        return {1, 0};
    }
    return {FirstStepReaching(L, OffLo), LastStepWithin(L, OffHi)};
}

// A pixel whose four bytes are equal, white above all, is filled by memset, which the library
// writes with the widest stores the processor has. An empty buffer may have no storage at all,
// which memset must not be given.
void FillPixels(std::uint32_t* First, std::size_t Count, std::uint32_t Pixel) {
    if (Count == 0) {
        return;
    }
    if ((Pixel & 0xFFu) * 0x01010101u == Pixel) {
        std::memset(First, static_cast<int>(Pixel & 0xFFu), Count * sizeof(Pixel));
    } else {
        std::fill_n(First, Count, Pixel);
    }
}

// Both ends of a line in the buffer: the walk between them never leaves it. One unsigned
// comparison per coordinate also rejects the negative ones.
bool BothInBuffer(TPoint From, TPoint To, std::int32_t Width, std::int32_t Height) {
    const auto W = static_cast<std::uint32_t>(Width);
    const auto H = static_cast<std::uint32_t>(Height);
    return static_cast<std::uint32_t>(From.X) < W && static_cast<std::uint32_t>(To.X) < W &&
           static_cast<std::uint32_t>(From.Y) < H && static_cast<std::uint32_t>(To.Y) < H;
}

// Every pixel of a line's walk lies in the box that its two ends span: a box beside the buffer
// leaves nothing to draw, and costs no division to find out. Checked inline, before the clipping
// is called, since with far handles nearly every line is of this kind.
bool BesideBuffer(TPoint From, TPoint To, std::int32_t Width, std::int32_t Height) {
    return std::max(From.X, To.X) < 0 || std::min(From.X, To.X) >= Width ||
           std::max(From.Y, To.Y) < 0 || std::min(From.Y, To.Y) >= Height;
}

// Visits the offsets, from its first pixel, of Count pixels of a walk that starts with the given
// error term: one major step per pixel, and a minor step whenever the error term reaches 2 Major.
template <typename TVisit>
void Walk(const TWalk& L, std::int64_t Count, std::int64_t Error, std::ptrdiff_t MajorStride,
          std::ptrdiff_t MinorStride, TVisit Visit) {
    const std::int64_t TwiceMinor = 2 * L.Minor;
    const std::int64_t TwiceMajor = 2 * L.Major;
    std::ptrdiff_t Offset = 0;
    for (;;) {
        Visit(Offset);
        if (--Count == 0) {
            break;
        }
        Offset += MajorStride;
        Error += TwiceMinor;
        if (Error >= TwiceMajor) {
            Error -= TwiceMajor;
            Offset += MinorStride;
        }
    }
}

// The whole walk of a line that moves by (Dx, Dy), in a buffer whose rows are Stride pixels apart.
template <typename TVisit>
[[gnu::always_inline]] inline void WalkWholeLine(std::int32_t Dx, std::int32_t Dy,
                                                 std::ptrdiff_t Stride, TVisit Visit) {
    const std::ptrdiff_t StepX = Dx < 0 ? -1 : 1;
    const std::ptrdiff_t StepY = Dy < 0 ? -Stride : Stride;
    // From step 0, where the error term ErrorAt(L, 0) is the bias itself.
    if (std::abs(Dx) >= std::abs(Dy)) {
        if (Dx != 0) {
            const TWalk L = WalkOf(Dx, Dy);
            Walk(L, L.Major, L.Bias, StepX, StepY, Visit);
        }
    } else {
        const TWalk L = WalkOf(Dy, Dx);
        Walk(L, L.Major, L.Bias, StepY, StepX, Visit);
    }
}

// The lines of a dense wireframe are mostly a few pixels long. Each move of at most ShortReach
// pixels along both axes has its walk in a table, as offsets from the start padded to ShortSlots
// with offset 0: the start is a pixel of every walk that is not empty, so setting it again changes
// nothing. Such a line is then ShortSlots stores with no branch on its slope or its length. The
// offsets are 16-bit, which keeps the table in a few hundred bytes and limits it to buffers up to
// ShortTableMaxWidth pixels wide.
constexpr std::int32_t ShortReach = 4;
constexpr std::int32_t ShortSide = 2 * ShortReach + 1;
constexpr std::size_t ShortSlots = ShortReach;
constexpr std::int32_t ShortTableMaxWidth =
    (std::numeric_limits<std::int16_t>::max() - ShortReach) / ShortReach;

bool IsShort(std::int32_t Dx, std::int32_t Dy) {
    // Unsigned, so that the sums cannot overflow.
    constexpr auto Span = static_cast<std::uint32_t>(2 * ShortReach);
    return static_cast<std::uint32_t>(Dx) + ShortReach <= Span &&
           static_cast<std::uint32_t>(Dy) + ShortReach <= Span;
}

std::size_t ShortIndex(std::int32_t Dx, std::int32_t Dy) {
    return static_cast<std::size_t>((Dy + ShortReach) * ShortSide + (Dx + ShortReach)) * ShortSlots;
}

// Empty for a buffer too wide for 16-bit offsets.
std::vector<std::int16_t> MakeShortWalks(std::int32_t Width) {
    if (Width > ShortTableMaxWidth) {
        return {};
    }
    std::vector<std::int16_t> Table(ShortSide * ShortSide * ShortSlots, 0);
    for (std::int32_t Dy = -ShortReach; Dy <= ShortReach; ++Dy) {
        for (std::int32_t Dx = -ShortReach; Dx <= ShortReach; ++Dx) {
            std::int16_t* Slot = Table.data() + ShortIndex(Dx, Dy);
            WalkWholeLine(Dx, Dy, Width, [&Slot](std::ptrdiff_t Offset) {
                *Slot++ = static_cast<std::int16_t>(Offset);
            });
        }
    }
    return Table;
}

// Nearly every line of a wireframe on screen: both ends in the buffer, so the walk from step 0
// with no clipping. Differences of two in-buffer coordinates fit 32 bits.
[[gnu::always_inline]] inline void WalkInBuffer(std::uint32_t* Pixels, std::int32_t Width,
                                                const std::int16_t* ShortWalks, TPoint From,
                                                TPoint To) {
    const std::int32_t Dx = To.X - From.X;
    const std::int32_t Dy = To.Y - From.Y;
    std::uint32_t* Start = Pixels + std::ptrdiff_t{From.Y} * Width + From.X;
    if (ShortWalks != nullptr && IsShort(Dx, Dy)) {
        if (Dx != 0 || Dy != 0) {
            const std::int16_t* Offsets = ShortWalks + ShortIndex(Dx, Dy);
            for (std::size_t K = 0; K < ShortSlots; ++K) {
                Start[Offsets[K]] = PenPixel;
            }
        }
        return;
    }
    WalkWholeLine(Dx, Dy, Width, [Start](std::ptrdiff_t Offset) { Start[Offset] = PenPixel; });
}

} // namespace

TRasterCanvas::TRasterCanvas(std::int32_t Width, std::int32_t Height, std::uint32_t Background) {
    Resize(Width, Height);
    Fill(Background);
}

void TRasterCanvas::Resize(std::int32_t Width, std::int32_t Height) {
    if (ShortWalks_.empty() || std::max(Width, 0) != Width_) {
        ShortWalks_ = MakeShortWalks(std::max(Width, 0));
    }
    Width_ = std::max(Width, 0);
    Height_ = std::max(Height, 0);
    Pixels_.resize(static_cast<std::size_t>(Width_) * static_cast<std::size_t>(Height_));
}

void TRasterCanvas::Fill(std::uint32_t Pixel) {
    FillPixels(Pixels_.data(), Pixels_.size(), Pixel);
}

// Columns X1..X2-1 of row Y, whatever of them lies in the buffer.
void TRasterCanvas::FillSpan(std::int64_t Y, std::int64_t X1, std::int64_t X2,
                             std::uint32_t Pixel) {
    if (Y < 0 || Y >= Height_) {
        return;
    }
    X1 = std::max<std::int64_t>(X1, 0);
    X2 = std::min<std::int64_t>(X2, Width_);
    if (X1 >= X2) {
        return;
    }
    FillPixels(Pixels_.data() + Y * Width_ + X1, X2 - X1, Pixel);
}

void TRasterCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    const TBox B = NormalizeBox(X1, Y1, X2, Y2);
    if (B.Empty()) {
        return;
    }
    const std::uint32_t BrushPixel = Pack(Brush_);
    const auto [First, Last] = VisibleRows(B, Height_);
    for (const std::int64_t Edge : {B.Top, B.Bottom - 1}) {
        if (Edge >= First && Edge <= Last) {
            FillSpan(Edge, B.Left, B.Right, PenPixel);
        }
    }
    const std::int64_t InnerFirst = std::max(First, B.Top + 1);
    const std::int64_t InnerLast = std::min(Last, B.Bottom - 2);
    if (InnerFirst > InnerLast) {
        return;
    }
    if (B.Left > 0 || B.Right < Width_) {
        for (std::int64_t y = InnerFirst; y <= InnerLast; ++y) {
            FillSpan(y, B.Left, B.Left + 1, PenPixel);
            FillSpan(y, B.Left + 1, B.Right - 1, BrushPixel);
            FillSpan(y, B.Right - 1, B.Right, PenPixel);
        }
        return;
    }
    // The box spans every column, as the field's background does: its inner rows are one block of
    // the buffer, filled at once, and then the two pen columns where they are in view.
    FillPixels(Pixels_.data() + InnerFirst * Width_,
               static_cast<std::size_t>((InnerLast - InnerFirst + 1) * Width_), BrushPixel);
    for (const std::int64_t Column : {B.Left, B.Right - 1}) {
        if (Column >= 0 && Column < Width_) {
            for (std::int64_t y = InnerFirst; y <= InnerLast; ++y) {
                Pixels_[static_cast<std::size_t>(y * Width_ + Column)] = PenPixel;
            }
        }
    }
}

void TRasterCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    const TBox B = NormalizeBox(X1, Y1, X2, Y2);
    if (B.Empty()) {
        return;
    }
    const std::uint32_t BrushPixel = Pack(Brush_);
    const auto [First, Last] = VisibleRows(B, Height_);
    if (First > Last) {
        return;
    }
    TSpan Above = EllipseRow(B, First - 1);
    TSpan Row = EllipseRow(B, First);
    for (std::int64_t y = First; y <= Last; ++y) {
        const TSpan Below = EllipseRow(B, y + 1);
        const TSpan Inside = InteriorOf(Row, Above, Below);
        if (Inside.Empty()) {
            FillSpan(y, Row.First, Row.Last + 1, PenPixel);
        } else {
            FillSpan(y, Row.First, Inside.First, PenPixel);
            FillSpan(y, Inside.First, Inside.Last + 1, BrushPixel);
            FillSpan(y, Inside.Last + 1, Row.Last + 1, PenPixel);
        }
        Above = Row;
        Row = Below;
    }
}

void TRasterCanvas::MoveTo(std::int32_t X, std::int32_t Y) {
    PenX_ = X;
    PenY_ = Y;
}

// A single line is a run of two points, drawn the same way.
void TRasterCanvas::LineTo(std::int32_t X, std::int32_t Y) {
    const TPoint Run[] = {{PenX_, PenY_}, {X, Y}};
    TRasterCanvas::Polyline(Run, 2);
}

void TRasterCanvas::Polyline(const TPoint* Points, std::size_t Count) {
    // Held in locals: a pixel store might alias the size members as far as the compiler knows,
    // which would reload them for every line.
    std::uint32_t* const Pixels = Pixels_.data();
    const std::int32_t Width = Width_;
    const std::int32_t Height = Height_;
    const std::int16_t* const ShortWalks = ShortWalksOrNull();
    for (std::size_t K = 1; K < Count; ++K) {
        const TPoint From = Points[K - 1];
        const TPoint To = Points[K];
        if (BothInBuffer(From, To, Width, Height)) {
            WalkInBuffer(Pixels, Width, ShortWalks, From, To);
        } else if (!BesideBuffer(From, To, Width, Height)) {
            ClippedLine(From.X, From.Y, To.X, To.Y);
        }
    }
    MoveTo(Points[Count - 1].X, Points[Count - 1].Y);
}

void TRasterCanvas::ClippedLine(std::int64_t X0, std::int64_t Y0, std::int64_t X, std::int64_t Y) {
    const std::int64_t Dx = X - X0;
    const std::int64_t Dy = Y - Y0;
    if ((Dx == 0 && Dy == 0) || Width_ == 0 || Height_ == 0) {
        return;
    }
    const bool XMajor = std::abs(Dx) >= std::abs(Dy);
    const TWalk L = XMajor ? WalkOf(Dx, Dy) : WalkOf(Dy, Dx);
    const int SignX = Dx < 0 ? -1 : 1;
    const int SignY = Dy < 0 ? -1 : 1;

    // Clip: the steps inside the buffer along x and along y, and within the line itself.
    const TStepRange AlongX =
        XMajor ? MajorSteps(X0, SignX, 0, Width_ - 1) : MinorSteps(L, X0, SignX, 0, Width_ - 1);
    const TStepRange AlongY =
        XMajor ? MinorSteps(L, Y0, SignY, 0, Height_ - 1) : MajorSteps(Y0, SignY, 0, Height_ - 1);
    const std::int64_t First = std::max({AlongX.First, AlongY.First, std::int64_t{0}});
    const std::int64_t Last = std::min({AlongX.Last, AlongY.Last, L.Major - 1});
    if (First > Last) {
        return;
    }

    // Start the walk at the first visible step, with the error term the rule gives there.
    const std::int64_t Offset = MinorAt(L, First);
    const std::ptrdiff_t MajorStride = XMajor ? SignX : SignY * std::ptrdiff_t{Width_};
    const std::ptrdiff_t MinorStride = XMajor ? SignY * std::ptrdiff_t{Width_} : SignX;
    const std::int64_t StartX = XMajor ? X0 + SignX * First : X0 + SignX * Offset;
    const std::int64_t StartY = XMajor ? Y0 + SignY * Offset : Y0 + SignY * First;
    std::uint32_t* Start = Pixels_.data() + StartY * Width_ + StartX;
    Walk(L, Last - First + 1, ErrorAt(L, First), MajorStride, MinorStride,
         [Start](std::ptrdiff_t Offset) { Start[Offset] = PenPixel; });
}

} // namespace plot
