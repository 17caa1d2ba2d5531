# The project's warnings, and with SURFACE_WERROR their promotion to errors, as one target that
# each of the project's own targets links privately: third-party code built in the tree
# (GoogleTest from source) and targets that link ours do not inherit them.
add_library(surface_warnings INTERFACE)
target_compile_options(surface_warnings INTERFACE
    -Wall -Wextra -Wpedantic $<$<BOOL:${SURFACE_WERROR}>:-Werror>)
