#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace render {

// Writes Width x Height pixels of 0xFFRRGGBB (the top byte is ignored) into File as a PNG in the
// smallest exact form for their colours (see ChoosePngForm): one-bit grey for black and white, a
// palette of 1 to 8 bits for up to 256 colours, 8-bit RGB beyond. Every reader decodes the same
// pixels from any of them. One pass counts the colours, a second writes one row at a time, so that
// it needs memory for one row beyond the pixels themselves.
// Returns why it failed, or nothing once the whole PNG is in the stream; the stream stays open,
// and flushing and closing it is the caller's.
std::optional<std::string> WritePng(std::FILE* File, const std::uint32_t* Pixels,
                                    std::int32_t Width, std::int32_t Height);

} // namespace render
