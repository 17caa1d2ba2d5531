#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace render {

// Writes Width x Height pixels of 0xFFRRGGBB (the top byte is ignored) into File as a one-bit
// greyscale PNG: the picture is black lines on white, so a black pixel (0x000000) is 0 and every
// other one 1, white. It writes one row at a time, so that it needs memory for one row beyond
// the pixels themselves.
// Returns why it failed, or nothing once the whole PNG is in the stream; the stream stays open,
// and flushing and closing it is the caller's.
std::optional<std::string> WritePng(std::FILE* File, const std::uint32_t* Pixels,
                                    std::int32_t Width, std::int32_t Height);

} // namespace render
