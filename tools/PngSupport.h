#pragma once

// Whether this build writes PNG files: a build for a target without libpng cannot,
// and surface-render refuses --png there. The build sets SURFACE_HAVE_PNG (tools/CMakeLists.txt).
#ifndef SURFACE_HAVE_PNG
#error "SURFACE_HAVE_PNG is set by the build of surface_render_lib"
#endif

namespace render {

inline constexpr bool PngAvailable = SURFACE_HAVE_PNG != 0;

} // namespace render
