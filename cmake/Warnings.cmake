# Applied per target so that third-party headers do not inherit them.
function(surface_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(SURFACE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
