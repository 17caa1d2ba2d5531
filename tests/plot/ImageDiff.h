#pragma once

#include "Picture.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plot::test {

// One character of ASCII art per pixel value.
using TPalette = std::vector<std::pair<char, std::uint32_t>>;

TPicture PictureOf(const TRasterCanvas& Canvas);
TPicture PictureFromArt(const std::vector<std::string>& Rows, const TPalette& Palette);
// Pixels without a character in the palette show as '?'.
std::string PictureToArt(const TPicture& Picture, const TPalette& Palette);

TPicture Crop(const TPicture& Picture, std::int32_t X, std::int32_t Y, std::int32_t W,
              std::int32_t H);
TPicture MirrorLeftRight(const TPicture& Picture);
TPicture MirrorTopBottom(const TPicture& Picture);
TPicture Transpose(const TPicture& Picture);

// Writes a binary PPM and returns its absolute path.
std::string SavePpm(const TPicture& Picture, const std::string& FileName);

// Pixel by pixel. On a mismatch both pictures are saved as PPM files under raster-failures/ in
// the working directory, and the message gives their paths, the first differing pixel and, for
// small pictures, both as ASCII art.
testing::AssertionResult SamePicture(const TPicture& Actual, const TPicture& Expected,
                                     const std::string& Name, const TPalette& Palette);

} // namespace plot::test
