# Widget tests of the spin control, on the offscreen platform so that they need no display.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

# The repeat clock that the tests run by hand, for every suite that holds an arrow down.
add_library(surface_manual_timer STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ManualRepeatTimer.h
    ${CMAKE_CURRENT_LIST_DIR}/ManualRepeatTimer.cpp
)
target_include_directories(surface_manual_timer PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(surface_manual_timer PUBLIC surface_spinedit)
surface_warnings(surface_manual_timer)

add_executable(spinedit_tests ${CMAKE_CURRENT_LIST_DIR}/SpinEditTest.cpp)
set_target_properties(spinedit_tests PROPERTIES AUTOMOC ON)
target_link_libraries(spinedit_tests PRIVATE surface_manual_timer Qt6::Test Qt6::Widgets)
surface_warnings(spinedit_tests)
add_test(NAME spinedit_tests COMMAND spinedit_tests)
set_tests_properties(spinedit_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
