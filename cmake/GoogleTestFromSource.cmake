# A target with no GoogleTest package (MinGW-w64 on Debian) builds it from the sources that
# Debian's googletest package ships, with this build's compiler.
set(SURFACE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build when the target has no GoogleTest package")
if(NOT EXISTS ${SURFACE_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest for this target and no sources in "
                        "${SURFACE_GTEST_SOURCE_DIR} (Debian's googletest package)")
endif()
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <mutex>
std::mutex M;
int main() { return 0; }" SURFACE_HAS_STD_MUTEX)
if(NOT SURFACE_HAS_STD_MUTEX)
    message(FATAL_ERROR "GoogleTest needs std::mutex, which this compiler lacks; for MinGW-w64 "
                        "use its POSIX thread model (x86_64-w64-mingw32-g++-posix, which "
                        "scripts/setup.sh makes the default)")
endif()
message(STATUS "GoogleTest built from ${SURFACE_GTEST_SOURCE_DIR}")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${SURFACE_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(library gtest gtest_main gmock gmock_main)
    if(TARGET ${library} AND NOT TARGET GTest::${library})
        add_library(GTest::${library} ALIAS ${library})
    endif()
endforeach()
