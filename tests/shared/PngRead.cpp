/*
 * Decodes a PNG file through libpng's simplified interface into opaque 0xFFRRGGBB pixels, or
 * returns libpng's message when opening or decoding fails.
 */
#include "PngRead.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plot::test {

std::variant<TPicture, std::string> ReadPng(const std::string& Path) {
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&Image, Path.c_str()) == 0) {
        return std::string(Image.message);
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    Image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> Bytes(PNG_IMAGE_SIZE(Image));
    if (png_image_finish_read(&Image, nullptr, Bytes.data(), 0, nullptr) == 0) {
        const std::string Reason = Image.message;
        png_image_free(&Image);
        return Reason;
    }
    TPicture Decoded(static_cast<std::int32_t>(Image.width),
                     static_cast<std::int32_t>(Image.height), 0);
    for (std::size_t K = 0; K < Decoded.Pixels.size(); ++K) {
        // Rows are packed without padding, so bytes 12 34 56 (hex) become 0xFF123456.
        Decoded.Pixels[K] = 0xFF000000u | (std::uint32_t{Bytes[3 * K]} << 16) |
                            (std::uint32_t{Bytes[3 * K + 1]} << 8) | Bytes[3 * K + 2];
    }
    return Decoded;
}

} // namespace plot::test
