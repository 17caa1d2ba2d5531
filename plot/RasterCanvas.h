#pragma once

#include "Canvas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plot {

// A canvas that draws into a 32-bit pixel buffer, 0xFFRRGGBB per pixel, rows top to bottom
// (the layout of QImage::Format_RGB32). Every operation is clipped to the buffer and costs what
// its visible part costs, however far outside its coordinates lie.
class TRasterCanvas final : public TCanvas {
  public:
    static constexpr std::uint32_t Pack(TColor C) {
        return 0xFF000000u | (std::uint32_t{C.R} << 16) | (std::uint32_t{C.G} << 8) | C.B;
    }

    TRasterCanvas(std::int32_t Width, std::int32_t Height,
                  std::uint32_t Background = Pack(clWhite));

    // New size; the content is undefined until the next full redraw.
    void Resize(std::int32_t Width, std::int32_t Height);
    void Fill(std::uint32_t Pixel);

    const std::uint32_t* Pixels() const { return Pixels_.data(); }
    std::uint32_t* Pixels() { return Pixels_.data(); }
    std::uint32_t PixelAt(std::int32_t X, std::int32_t Y) const {
        return Pixels_[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width_) +
                       static_cast<std::size_t>(X)];
    }
    TColor BrushColor() const { return Brush_; }
    std::int32_t PenX() const { return PenX_; }
    std::int32_t PenY() const { return PenY_; }

    void SetBrushColor(TColor Color) override { Brush_ = Color; }
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void MoveTo(std::int32_t X, std::int32_t Y) override;
    void LineTo(std::int32_t X, std::int32_t Y) override;
    void Polyline(const TPoint* Points, std::size_t Count) override;
    std::int32_t Width() const override { return Width_; }
    std::int32_t Height() const override { return Height_; }

  private:
    const std::int16_t* ShortWalksOrNull() const {
        return ShortWalks_.empty() ? nullptr : ShortWalks_.data();
    }
    void FillSpan(std::int64_t Y, std::int64_t X1, std::int64_t X2, std::uint32_t Pixel);
    // A line with an end outside the buffer whose box overlaps the buffer: only the steps that
    // land inside are walked. Kept out of line so that the in-buffer path stays small.
    [[gnu::noinline]] void ClippedLine(std::int64_t X0, std::int64_t Y0, std::int64_t X,
                                       std::int64_t Y);

    std::int32_t Width_ = 0;
    std::int32_t Height_ = 0;
    std::vector<std::uint32_t> Pixels_;
    // The walks of all short lines, as offsets from their start, for the buffer's width; empty
    // when the buffer is too wide for them.
    std::vector<std::int16_t> ShortWalks_;
    TColor Brush_ = clWhite;
    std::int32_t PenX_ = 0;
    std::int32_t PenY_ = 0;
};

} // namespace plot
