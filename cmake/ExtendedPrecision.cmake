# The plot computes in the 80-bit extended format. plot/Extended.h chooses how: the hardware where
# long double is that format, the portable integer implementation elsewhere (arm64, ...), with the
# same bits. SURFACE_PORTABLE_EXTENDED forces the portable one, to compare the two.
option(SURFACE_PORTABLE_EXTENDED "Compute the extended format in integer arithmetic even where long double is that format" OFF)

if(SURFACE_PORTABLE_EXTENDED)
    message(STATUS "surface-plot: extended precision in portable integer arithmetic (forced by SURFACE_PORTABLE_EXTENDED)")
endif()
