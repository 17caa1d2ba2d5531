# Debian's hardening for the Linux builds, as Debian builds its own packages: the stack protector
# on every function with a buffer or an address taken, glibc's checked string and memory functions
# where the optimiser can size the buffers (so not in an unoptimised build, which glibc leaves
# unchecked), relocations read-only after start and bound at start (no lazy binding), and
# programs placed at a random address (PIE). tests/packaging/hardening.sh checks the programs.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# That compiles the static libraries with -fPIC, where a global function might be replaced by a
# shared library's at load time, and so the compiler would not inline it into the callers in its
# own file. Every library here is static and no function of it is ever replaced: the inlining
# stays as without -fPIC (a redraw with far handles was 12 % slower without this).
add_compile_options(-fno-semantic-interposition)

# The configurations that optimise, and so fortify.
set(SURFACE_FORTIFIED_CONFIGS Release RelWithDebInfo MinSizeRel)
string(JOIN "," fortified_configs ${SURFACE_FORTIFIED_CONFIGS})
add_compile_options(-fstack-protector-strong
                    "$<$<CONFIG:${fortified_configs}>:-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro,-z,now)
