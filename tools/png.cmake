# The PNG writer comes from libpng. Debian has none for MinGW-w64, so a build for such a
# target leaves PNG out: surface-render then refuses --png as a bad argument, and its traces are
# what the build is for. The native build always has it.
if(CMAKE_CROSSCOMPILING)
    find_package(PNG QUIET)
else()
    find_package(PNG REQUIRED)
endif()
if(PNG_FOUND)
    target_sources(surface_render_lib PRIVATE PngFile.cpp)
    target_link_libraries(surface_render_lib PRIVATE PNG::PNG)
    target_compile_definitions(surface_render_lib PUBLIC SURFACE_HAVE_PNG=1)
else()
    message(STATUS "No libpng for this target: surface-render is built without --png")
    target_sources(surface_render_lib PRIVATE PngMissing.cpp)
    target_compile_definitions(surface_render_lib PUBLIC SURFACE_HAVE_PNG=0)
endif()
