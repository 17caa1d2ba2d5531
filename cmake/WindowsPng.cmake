# The Windows build's libpng: Debian has no MinGW-w64 libpng, so the configure step builds one from
# Debian's source package against Debian's MinGW-w64 zlib, once, into a folder under build/ that
# every Windows build directory shares (scripts/windows-libpng.sh), and finds it there.
set(SURFACE_WINDOWS_PNG_DIR "${PROJECT_SOURCE_DIR}/build/mingw-libpng"
    CACHE PATH "Where the Windows build's libpng is built and installed")
option(SURFACE_WINDOWS_PNG "Build libpng for the Windows target from Debian's source package" ON)

if(SURFACE_WINDOWS_PNG)
    execute_process(
        COMMAND "${PROJECT_SOURCE_DIR}/scripts/windows-libpng.sh" "${SURFACE_WINDOWS_PNG_DIR}"
                "${CMAKE_C_COMPILER}"
        RESULT_VARIABLE windows_png_status)
    if(windows_png_status EQUAL 0)
        set(ZLIB_USE_STATIC_LIBS ON)
        set(ZLIB_ROOT /usr/x86_64-w64-mingw32)
        set(PNG_ROOT "${SURFACE_WINDOWS_PNG_DIR}/install")
    else()
        message(STATUS "libpng for Windows could not be built: PNG is left out")
    endif()
endif()
