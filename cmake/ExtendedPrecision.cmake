# The plot's arithmetic is defined on the 80-bit extended format: refuse any target whose
# long double is something else, before a single file is compiled.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64);
int main() { return 0; }
" SURFACE_LONG_DOUBLE_IS_EXTENDED)
if(NOT SURFACE_LONG_DOUBLE_IS_EXTENDED)
    message(FATAL_ERROR
        "surface-plot needs a target whose long double is the 80-bit extended format "
        "(64-bit significand), such as x86-64 Linux with GCC or Clang. This target's long double "
        "differs, and the picture would not come out exactly.")
endif()
