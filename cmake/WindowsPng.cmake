# The Windows build's libpng: Debian has no MinGW-w64 libpng, so the configure step builds one from
# Debian's source package against Debian's MinGW-w64 zlib, once, into a folder under build/ that
# every Windows build directory shares (scripts/windows-libpng.sh), and finds it there.
set(SURFACE_WINDOWS_PNG_DIR "${PROJECT_SOURCE_DIR}/build/mingw-libpng"
    CACHE PATH "Where the Windows build's libpng is built and installed")
option(SURFACE_WINDOWS_PNG "Build libpng for the Windows target from Debian's source package" ON)

# The script keeps in FOLDER/recipe what the library was built from, and builds it anew when
# that no longer holds; a change of the script itself configures again. A library built anew
# drops what an earlier configure found of the old one.
if(SURFACE_WINDOWS_PNG)
    set(windows_png_recipe "${SURFACE_WINDOWS_PNG_DIR}/recipe")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${PROJECT_SOURCE_DIR}/scripts/windows-libpng.sh")
    set(recipe_before "")
    if(EXISTS "${windows_png_recipe}")
        file(READ "${windows_png_recipe}" recipe_before)
    endif()
    execute_process(
        COMMAND "${PROJECT_SOURCE_DIR}/scripts/windows-libpng.sh" "${SURFACE_WINDOWS_PNG_DIR}"
                "${CMAKE_C_COMPILER}"
        RESULT_VARIABLE windows_png_status)
    set(recipe_after "")
    if(EXISTS "${windows_png_recipe}")
        file(READ "${windows_png_recipe}" recipe_after)
    endif()
    if(NOT recipe_after STREQUAL recipe_before)
        unset(PNG_LIBRARY CACHE)
        unset(PNG_LIBRARY_RELEASE CACHE)
        unset(PNG_LIBRARY_DEBUG CACHE)
        unset(PNG_PNG_INCLUDE_DIR CACHE)
    endif()
    if(windows_png_status EQUAL 0)
        set(ZLIB_USE_STATIC_LIBS ON)
        set(ZLIB_ROOT /usr/x86_64-w64-mingw32)
        set(PNG_ROOT "${SURFACE_WINDOWS_PNG_DIR}/install")
    else()
        message(STATUS "libpng for Windows could not be built: PNG is left out")
    endif()
endif()
