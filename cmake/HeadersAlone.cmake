# A header-only package installed for the build machine lives in /usr/include. A compiler whose
# own system headers are elsewhere (MinGW-w64) must not search there, or the build machine's C
# library would stand in for the target's: such a build gets a copy of that package's headers
# alone, in the build tree.
function(surface_headers_alone target subdirectory)
    get_target_property(include_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    if(NOT include_dirs STREQUAL "/usr/include"
       OR "/usr/include" IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        return()
    endif()
    set(copy ${PROJECT_BINARY_DIR}/headers-alone/${subdirectory})
    file(COPY /usr/include/${subdirectory} DESTINATION ${copy})
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${copy})
endfunction()
