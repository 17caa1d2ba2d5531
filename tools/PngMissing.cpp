// PngFile.h for a build without libpng. surface-render refuses --png before it draws, so these
// are reached only by a caller that did not ask PngAvailable first; they write and read nothing.

#include "PngFile.h"

namespace render {

namespace {

const std::string Unavailable = "PNG is not available in this build (no libpng for its target)";

} // namespace

std::optional<std::string> WritePng(const std::string&, const std::uint32_t*, std::int32_t,
                                    std::int32_t) {
    return Unavailable;
}

std::optional<std::string> WritePng(std::FILE*, const std::uint32_t*, std::int32_t, std::int32_t) {
    return Unavailable;
}

std::variant<TPngImage, std::string> ReadPng(const std::string&) {
    return Unavailable;
}

} // namespace render
