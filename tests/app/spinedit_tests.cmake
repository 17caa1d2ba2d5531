# Widget tests of the spin control, on the offscreen platform so that they need no display.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

add_executable(spinedit_tests ${CMAKE_CURRENT_LIST_DIR}/SpinEditTest.cpp)
set_target_properties(spinedit_tests PROPERTIES AUTOMOC ON)
target_link_libraries(spinedit_tests PRIVATE surface_spinedit Qt6::Test Qt6::Widgets)
surface_warnings(spinedit_tests)
add_test(NAME spinedit_tests COMMAND spinedit_tests)
set_tests_properties(spinedit_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
