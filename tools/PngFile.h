#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace render {

// A decoded picture in the raster canvas's layout: 0xFFRRGGBB per pixel, rows top to bottom.
struct TPngImage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// Writes Width x Height pixels of 0xFFRRGGBB (the top byte is ignored) into File as an 8-bit RGB
// PNG, one row at a time, so that it needs memory for one row beyond the pixels themselves.
// Returns why it failed, or nothing once the whole PNG is in the stream; the stream stays open,
// and flushing and closing it is the caller's.
std::optional<std::string> WritePng(std::FILE* File, const std::uint32_t* Pixels,
                                    std::int32_t Width, std::int32_t Height);

// Any PNG, converted to 8-bit RGB; or why it could not be read.
std::variant<TPngImage, std::string> ReadPng(const std::string& Path);

} // namespace render
