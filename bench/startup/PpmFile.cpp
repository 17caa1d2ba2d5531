/*
 * Turns a P6 stream into packed 32-bit pixels: the magic and three header numbers are read in
 * order, then the samples as one block. A failure at any step gives nothing, so a caller gets a
 * whole picture or none.
 */
#include "PpmFile.h"

#include <fstream>

namespace {

// The next number of the header, after white space and comments.
bool ReadHeaderNumber(std::istream& In, int& Number) {
    In >> std::ws;
    // Several comment lines may follow one another, so this runs until the next character is not
    // '#'.
    while (In.peek() == '#') {
        std::string Comment;
        std::getline(In, Comment);
        In >> std::ws;
    }
    return static_cast<bool>(In >> Number);
}

} // namespace

std::optional<TPicture> ReadPpm(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::string Magic;
    if (!(In >> Magic) || Magic != "P6") {
        return std::nullopt;
    }
    TPicture Picture;
    int MaxValue = 0;
    if (!ReadHeaderNumber(In, Picture.Width) || !ReadHeaderNumber(In, Picture.Height) ||
        !ReadHeaderNumber(In, MaxValue) || MaxValue != 255 || Picture.Width <= 0 ||
        Picture.Height <= 0) {
        return std::nullopt;
    }
    In.get(); // the one white-space character before the samples
    const std::size_t Count = static_cast<std::size_t>(Picture.Width) * Picture.Height;
    std::vector<unsigned char> Samples(Count * 3);
    if (!In.read(reinterpret_cast<char*>(Samples.data()),
                 static_cast<std::streamsize>(Samples.size()))) {
        return std::nullopt;
    }
    Picture.Pixels.resize(Count);
    for (std::size_t k = 0; k < Count; ++k) {
        // The samples 18, 52, 86 become 0xFF123456; the top byte is always set, marking the pixel
        // opaque.
        Picture.Pixels[k] = 0xFF000000u | std::uint32_t{Samples[3 * k]} << 16 |
                            std::uint32_t{Samples[3 * k + 1]} << 8 | Samples[3 * k + 2];
    }
    return Picture;
}
