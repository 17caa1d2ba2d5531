#pragma once

#include "PlotState.h"

#include <cstdint>

namespace controls {

// A control's place and size in pixels of the window's client area.
struct TBounds {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    std::int32_t Right() const { return Left + Width; }
    std::int32_t Bottom() const { return Top + Height; }
    friend bool operator==(const TBounds&, const TBounds&) = default;
};

struct TPlace {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPlace&, const TPlace&) = default;
};

struct TSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// The window as it was designed, at 96 pixels per inch with its designed font: the screen place
// of its outer top-left corner, the size of its client area (the field spans its width) and the
// character heights of its fonts.
inline constexpr TPlace FormPlace{367, 321};
inline constexpr TSize FormClientSize{plot::FieldWidth, 399};
inline constexpr std::int32_t WindowFontPixels = 10;
inline constexpr std::int32_t LabelFontPixels = 16;

// The five controls, in the order they are created. The field keeps to the top of the client area
// across its full width; each label's right edge meets the left edge of its spin control, and the
// two share their top edge. A window whose toolkit fits a spin control's height to its font (the
// Qt window does) keeps only the designed left, top and width of it; labels size themselves to
// their text, their designed width bounding their font.
inline constexpr TBounds PaintBox1Bounds{0, 0, plot::FieldWidth, plot::FieldHeight};
inline constexpr TBounds Label1Bounds{51, 324, 215, 20};
inline constexpr TBounds Label2Bounds{51, 355, 215, 20};
inline constexpr TBounds SpinEdit1Bounds{266, 324, 39, 26};
inline constexpr TBounds SpinEdit2Bounds{266, 355, 39, 26};

} // namespace controls
