# The plot computes in the 80-bit extended format. Where long double is that format the hardware
# does the arithmetic; elsewhere (arm64, MSVC, ...) the portable integer implementation does, with
# the same bits. SURFACE_PORTABLE_EXTENDED forces the portable one, to compare the two.
option(SURFACE_PORTABLE_EXTENDED "Compute the extended format in integer arithmetic even where long double is that format" OFF)

include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64);
int main() { return 0; }
" SURFACE_LONG_DOUBLE_IS_EXTENDED)

if(SURFACE_PORTABLE_EXTENDED)
    message(STATUS "surface-plot: extended precision in portable integer arithmetic (forced by SURFACE_PORTABLE_EXTENDED)")
elseif(SURFACE_LONG_DOUBLE_IS_EXTENDED)
    message(STATUS "surface-plot: extended precision on the hardware's 80-bit long double")
else()
    message(STATUS "surface-plot: extended precision in portable integer arithmetic (this target's long double is not the 80-bit format)")
endif()
