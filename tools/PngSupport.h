#pragma once

// Whether this build writes PNG files: a build for a target without libpng cannot,
// and surface-render refuses --png there. The build sets SURFACE_HAVE_PNG (tools/CMakeLists.txt).
#ifndef SURFACE_HAVE_PNG
#error "SURFACE_HAVE_PNG is set by the build of surface_render_lib"
#endif

#include <string_view>

namespace render {

inline constexpr bool PngAvailable = SURFACE_HAVE_PNG != 0;

// Why a build without libpng writes no PNG, after "--png is " or "PNG is ".
inline constexpr std::string_view PngMissingReason =
    "not available in this build (no libpng for its target)";

} // namespace render
