#pragma once

// Whether this build reads and writes PNG files: a build for a target without libpng has neither,
// and surface-render refuses --png there. The build sets SURFACE_HAVE_PNG (tools/CMakeLists.txt).
#ifndef SURFACE_HAVE_PNG
#error "SURFACE_HAVE_PNG is set by the build of surface_render_lib"
#endif

namespace render {

inline constexpr bool PngAvailable = SURFACE_HAVE_PNG != 0;

} // namespace render
