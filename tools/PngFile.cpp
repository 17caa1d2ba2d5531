#include "PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstring>

namespace render {

namespace {

constexpr std::size_t BytesPerRgb = 3;

std::vector<png_byte> ToRgbBytes(const std::uint32_t* Pixels, std::int32_t Width,
                                 std::int32_t Height) {
    const std::size_t Count = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    std::vector<png_byte> Bytes(Count * BytesPerRgb);
    for (std::size_t K = 0; K < Count; ++K) {
        Bytes[BytesPerRgb * K] = static_cast<png_byte>(Pixels[K] >> 16);
        Bytes[BytesPerRgb * K + 1] = static_cast<png_byte>(Pixels[K] >> 8);
        Bytes[BytesPerRgb * K + 2] = static_cast<png_byte>(Pixels[K]);
    }
    return Bytes;
}

png_image RgbImage(std::int32_t Width, std::int32_t Height) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    Image.width = static_cast<png_uint_32>(Width);
    Image.height = static_cast<png_uint_32>(Height);
    Image.format = PNG_FORMAT_RGB;
    return Image;
}

std::string SystemReason() {
    return errno != 0 ? std::strerror(errno) : "write error";
}

} // namespace

std::optional<std::string> WritePng(std::FILE* File, const std::uint32_t* Pixels,
                                    std::int32_t Width, std::int32_t Height) {
    if (Width <= 0 || Height <= 0) {
        return "a PNG needs a width and a height of at least 1";
    }
    const std::vector<png_byte> Bytes = ToRgbBytes(Pixels, Width, Height);
    png_image Image = RgbImage(Width, Height);
    errno = 0;
    const bool Written = png_image_write_to_stdio(&Image, File, 0, Bytes.data(), 0, nullptr) != 0;
    if (!Written) {
        // The system's reason names the cause (a full disc, say); libpng only says it failed.
        const std::string Reason = errno != 0 ? std::strerror(errno) : Image.message;
        png_image_free(&Image);
        return Reason;
    }
    if (std::fflush(File) != 0 || std::ferror(File) != 0) {
        return SystemReason();
    }
    return std::nullopt;
}

std::optional<std::string> WritePng(const std::string& Path, const std::uint32_t* Pixels,
                                    std::int32_t Width, std::int32_t Height) {
    errno = 0;
    std::FILE* File = std::fopen(Path.c_str(), "wb");
    if (File == nullptr) {
        return SystemReason();
    }
    std::optional<std::string> Failure = WritePng(File, Pixels, Width, Height);
    errno = 0;
    if (std::fclose(File) != 0 && !Failure) {
        Failure = SystemReason();
    }
    if (Failure) {
        std::remove(Path.c_str());
    }
    return Failure;
}

std::variant<TPngImage, std::string> ReadPng(const std::string& Path) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&Image, Path.c_str()) == 0) {
        return std::string(Image.message);
    }
    Image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> Bytes(PNG_IMAGE_SIZE(Image));
    if (png_image_finish_read(&Image, nullptr, Bytes.data(), 0, nullptr) == 0) {
        const std::string Reason = Image.message;
        png_image_free(&Image);
        return Reason;
    }
    TPngImage Decoded;
    Decoded.Width = static_cast<std::int32_t>(Image.width);
    Decoded.Height = static_cast<std::int32_t>(Image.height);
    Decoded.Pixels.resize(Bytes.size() / BytesPerRgb);
    for (std::size_t K = 0; K < Decoded.Pixels.size(); ++K) {
        Decoded.Pixels[K] = 0xFF000000u | (std::uint32_t{Bytes[BytesPerRgb * K]} << 16) |
                            (std::uint32_t{Bytes[BytesPerRgb * K + 1]} << 8) |
                            Bytes[BytesPerRgb * K + 2];
    }
    return Decoded;
}

} // namespace render
