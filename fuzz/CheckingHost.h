#pragma once

#include "PlotHost.h"
#include "PlotState.h"
#include "RasterCanvas.h"
#include "ShadowModel.h"

#include <cstdint>

namespace surface_fuzz {

// The window as the handlers see it: PaintNow renders the state onto the current field, and every
// render, whether asked for by a handler or by a paint event, is checked on the spot:
// - it writes nothing in the state but Axes, and Axes are the handles' axis vectors;
// - every pixel is the pen's black or the brush's white;
// - a second render of the same state, onto a buffer left dirty, gives the same pixels;
// - a render onto a field 2 columns wider and 3 rows taller gives the same pixels wherever both
//   fields show the same thing (all but the small field's right and bottom frame lines), so a
//   clipped line or circle that lands at a wrong place inside the buffer is caught as well;
// - on a small grid, its canvas calls are those of plot::PlainDrawPlot, the picture's definition.
// Writes outside the buffer are for AddressSanitizer: the build annotates std::vector, so a write
// past Width * Height is reported even where Resize has kept a larger allocation.
class TCheckingHost final : public plot::TPlotHost {
  public:
    explicit TCheckingHost(plot::TPlotState& S) : S_(S) {}

    void SetCursor(plot::TCursor Cursor) override;
    void PaintNow() override;

    // A paint event of the platform: the field takes the new size and is drawn.
    void PaintEvent(std::int32_t Width, std::int32_t Height);

    // Pixels rendered so far, each render counted once (its two checking renders aside).
    std::int64_t PixelsRendered() const { return PixelsRendered_; }

    void ResetCalls() { Calls_ = {}; }
    const THostCalls& Calls() const { return Calls_; }

  private:
    void RenderAndCheck();
    void CheckRepeatable();
    void CheckClipping();

    plot::TPlotState& S_;
    // The field until the first paint event gives it a size: small, so that a sequence that
    // starts with a handler's redraw stays quick.
    plot::TRasterCanvas Field_{64, 48};
    plot::TRasterCanvas Again_{0, 0};
    plot::TRasterCanvas Wider_{0, 0};
    THostCalls Calls_;
    std::int64_t PixelsRendered_ = 0;
};

} // namespace surface_fuzz
