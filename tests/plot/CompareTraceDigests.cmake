# Runs FIRST and SECOND (the trace digests of the configured and the portable core) and fails
# unless they print the same lines, naming the first state where they differ. A cross build runs
# them through its EMULATOR.
foreach(which FIRST SECOND)
    execute_process(COMMAND ${EMULATOR} ${${which}}
        OUTPUT_FILE ${OUT}.${which}.txt RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${${which}} failed: ${rc}")
    endif()
endforeach()
file(STRINGS ${OUT}.FIRST.txt first)
file(STRINGS ${OUT}.SECOND.txt second)
list(LENGTH first count)
if(count LESS 1000)
    message(FATAL_ERROR "only ${count} states traced")
endif()
foreach(line IN ZIP_LISTS first second)
    if(NOT "${line_0}" STREQUAL "${line_1}")
        message(FATAL_ERROR "traces differ:\n  ${line_0}\n  ${line_1}")
    endif()
endforeach()
message(STATUS "${count} traces identical")
