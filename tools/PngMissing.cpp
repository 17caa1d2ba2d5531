// PngFile.h for a build without libpng. surface-render refuses --png before it draws, so this is
// reached only by a caller that did not ask PngAvailable first; it writes nothing.

#include "PngFile.h"
#include "PngSupport.h"

namespace render {

std::optional<std::string> WritePng(std::FILE*, const std::uint32_t*, std::int32_t, std::int32_t) {
    return "PNG is " + std::string(PngMissingReason);
}

} // namespace render
