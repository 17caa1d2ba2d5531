#pragma once

#include "Canvas.h"

#include <cstdint>
#include <ostream>

namespace render {

// Writes the canvas operations as an SVG document of the same picture, one element each.
// Its width, height and viewBox are the field's size in pixels, so that a viewer at 100 % puts
// the raster's pixel (X, Y), the unit square from (X, Y) to (X + 1, Y + 1), on one screen pixel.
// Strokes are black and one pixel wide, centred on pixel centres (X + 0.5), and crispEdges asks
// the viewer for whole pixels, as the raster sets them:
//   Rectangle  a <rect> in the brush whose outline covers the box's outer ring of pixels
//   Ellipse    an <ellipse> in the brush whose outline's outer edge is inscribed in the box
//   LineTo     a <line> from the centre of the current position's pixel to the new one's
// Every coordinate is the integer the raster uses, or it and a half, written exactly. A box too
// thin to have an inside (two pixels or less across) is all outline, a black shape of the box's
// full size; an empty box, and a line to the current position, draw nothing and write nothing.
// Which pixels a slanted line sets, and its last one, which the raster leaves out, are the
// viewer's. The constructor writes the document's start and End its end.
class TSvgCanvas final : public plot::TCanvas {
  public:
    TSvgCanvas(std::ostream& Out, std::int32_t Width, std::int32_t Height);

    // Closes the document; nothing is drawn after it.
    void End();

    void SetBrushColor(plot::TColor Color) override { Brush_ = Color; }
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void MoveTo(std::int32_t X, std::int32_t Y) override;
    void LineTo(std::int32_t X, std::int32_t Y) override;
    std::int32_t Width() const override { return Width_; }
    std::int32_t Height() const override { return Height_; }

  private:
    std::ostream& Out_;
    std::int32_t Width_;
    std::int32_t Height_;
    plot::TColor Brush_ = plot::clWhite;
    std::int32_t PenX_ = 0;
    std::int32_t PenY_ = 0;
};

} // namespace render
