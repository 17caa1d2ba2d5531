#pragma once

#include "IconSides.h"

#include <array>
#include <cstdint>

// The program's icon at each of controls::WindowIconSides, made from its one picture by nearest
// neighbour when the program is built (make_icon_pixels writes the definition), so that the start
// neither decodes the picture nor scales it. Rows top to bottom, 0xAARRGGBB per pixel as
// QImage::Format_ARGB32 and Format_RGB32 hold them.
struct TIconPixels {
    std::int32_t Side = 0;
    // Whether any pixel is transparent; without, the alpha bytes are 0xFF and mean nothing.
    bool HasAlpha = false;
    const std::uint32_t* Pixels = nullptr;
};

extern const std::array<TIconPixels, controls::WindowIconSides.size()> ProgramIconPixels;
