/*
 * Renders the plot state into memory and stops the run at the first rule a render breaks. PaintNow
 * and PaintEvent both end in RenderAndCheck, which draws the real state into Field_; the later
 * checks then draw copies of that state and compare them with Field_, so the field has to hold the
 * newest picture before they run. SetCursor and PaintNow also count themselves in Calls_, which
 * the caller resets before each event to get counts per event. A paint event is not counted there.
 */
#include "CheckingHost.h"

#include "Renderer.h"
#include "Require.h"
#include "TraceCanvas.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

namespace surface_fuzz {

namespace {

// A colour no render uses: a pixel that keeps it was never drawn.
constexpr std::uint32_t Untouched = 0xFF5A3C1Eu;

// A field added to the state has to be compared here too, or this check would let a render write
// to it.
bool SameExceptAxes(const plot::TPlotState& A, const plot::TPlotState& B) {
    return A.Handles == B.Handles && A.MousePos == B.MousePos && A.DragIndex == B.DragIndex &&
           A.HandleRadius == B.HandleRadius && A.XMin == B.XMin && A.XMax == B.XMax &&
           A.YMin == B.YMin && A.YMax == B.YMax && A.ZMin == B.ZMin && A.ZMax == B.ZMax &&
           A.NX == B.NX && A.NY == B.NY;
}

void CheckAxes(const plot::TPlotState& S) {
    Require(S.Axes == plot::AxisVectors(S.Handles), "Axes are the handles' axis vectors");
}

// S comes by value because drawing writes its Axes: both definitions start from the same state,
// and the caller's stays as it was.
std::string TraceOf(void (*Draw)(plot::TPlotState&, plot::TCanvas&), plot::TPlotState S,
                    std::int32_t Width, std::int32_t Height) {
    std::ostringstream Out;
    plot::TTraceCanvas Canvas(Out, Width, Height);
    Draw(S, Canvas);
    return Out.str();
}

// Grids up to this many intervals each way are also drawn by the plain definition, which works
// every vertex out twice, and compared call by call.
constexpr std::uint16_t PlainGridLimit = 4;

void CheckAgainstDefinition(const plot::TPlotState& S, std::int32_t Width, std::int32_t Height) {
    if (S.NX > PlainGridLimit || S.NY > PlainGridLimit) {
        return;
    }
    Require(TraceOf(plot::DrawPlot, S, Width, Height) ==
                TraceOf(plot::PlainDrawPlot, S, Width, Height),
            "a small grid's canvas calls are those of the plain definition");
}

void CheckPenAndBrushOnly(const plot::TRasterCanvas& C) {
    constexpr std::uint32_t Black = plot::TRasterCanvas::Pack(plot::clBlack);
    constexpr std::uint32_t White = plot::TRasterCanvas::Pack(plot::clWhite);
    // Widened before the product, so the count is not worked out in 32-bit arithmetic.
    const std::size_t Count = static_cast<std::size_t>(C.Width()) * C.Height();
    const std::uint32_t* P = C.Pixels();
    Require(std::all_of(P, P + Count,
                        [](std::uint32_t Pixel) { return Pixel == Black || Pixel == White; }),
            "every pixel is the pen's black or the brush's white");
}

// Rows 0..Rows-1, columns 0..Columns-1 of two buffers of possibly different widths.
bool SameRegion(const plot::TRasterCanvas& A, const plot::TRasterCanvas& B, std::int32_t Columns,
                std::int32_t Rows) {
    if (Columns <= 0 || Rows <= 0) {
        return true; // an empty buffer may have no storage at all
    }
    for (std::int32_t y = 0; y < Rows; ++y) {
        // Each buffer is stepped by its own width, since the same row starts at different offsets:
        // row 2 is at 128 in a buffer 64 wide and at 132 in one 66 wide.
        const std::uint32_t* RowA = A.Pixels() + static_cast<std::size_t>(y) * A.Width();
        const std::uint32_t* RowB = B.Pixels() + static_cast<std::size_t>(y) * B.Width();
        if (std::memcmp(RowA, RowB, static_cast<std::size_t>(Columns) * sizeof(std::uint32_t))) {
            return false;
        }
    }
    return true;
}

} // namespace

void TCheckingHost::SetCursor(plot::TCursor Cursor) {
    ++Calls_.CursorSets;
    Calls_.LastCursor = Cursor;
}

void TCheckingHost::PaintNow() {
    ++Calls_.Paints;
    RenderAndCheck();
}

void TCheckingHost::PaintEvent(std::int32_t Width, std::int32_t Height) {
    Field_.Resize(Width, Height);
    // A pixel the render misses then keeps a colour that CheckPenAndBrushOnly rejects, instead of
    // a black or white left from the last picture.
    Field_.Fill(Untouched);
    RenderAndCheck();
}

void TCheckingHost::RenderAndCheck() {
    // Copied before the draw, as S_ itself is what the render is given to write to.
    const plot::TPlotState Before = S_;
    PixelsRendered_ += std::int64_t{Field_.Width()} * Field_.Height();
    plot::DrawPlot(S_, Field_);
    Require(SameExceptAxes(Before, S_), "a render writes nothing in the state but Axes");
    CheckAxes(S_);
    CheckPenAndBrushOnly(Field_);
    CheckRepeatable();
    CheckClipping();
    CheckAgainstDefinition(S_, Field_.Width(), Field_.Height());
}

void TCheckingHost::CheckRepeatable() {
    plot::TPlotState Copy = S_;
    // Left as the previous check drew it, or zero where it grew: dirty either way.
    Again_.Resize(Field_.Width(), Field_.Height());
    plot::DrawPlot(Copy, Again_);
    Require(SameRegion(Field_, Again_, Field_.Width(), Field_.Height()),
            "two renders of the same state give the same pixels");
}

void TCheckingHost::CheckClipping() {
    plot::TPlotState Copy = S_;
    Wider_.Resize(Field_.Width() + 2, Field_.Height() + 3);
    plot::DrawPlot(Copy, Wider_);
    // The last column and row are left out because the small field's frame lies there: at 64 x 48,
    // 63 columns and 47 rows are compared. For an empty field the bound stays at 0 rather than -1.
    Require(SameRegion(Field_, Wider_, std::max(Field_.Width() - 1, 0),
                       std::max(Field_.Height() - 1, 0)),
            "a larger field shows the same pixels where both fields show the picture");
}

} // namespace surface_fuzz
