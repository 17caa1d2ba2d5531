#pragma once

#include "Canvas.h"

#include <ostream>

namespace plot {

// Writes every canvas operation, in call order, one per line:
//   brush R G B | rect X1 Y1 X2 Y2 | ellipse X1 Y1 X2 Y2 | move X Y | line X Y
class TTraceCanvas final : public TCanvas {
  public:
    TTraceCanvas(std::ostream& Out, std::int32_t Width, std::int32_t Height)
        : Out_(Out), Width_(Width), Height_(Height) {}

    void SetBrushColor(TColor Color) override;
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
};

} // namespace plot
