# The spin control of the window, a library of its own so that its tests need no window.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(surface_spinedit STATIC
    ${CMAKE_CURRENT_LIST_DIR}/RepeatTimer.h
    ${CMAKE_CURRENT_LIST_DIR}/RepeatTimer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtRepeatTimer.h
    ${CMAKE_CURRENT_LIST_DIR}/QtRepeatTimer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpinEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/SpinEditor.h
    ${CMAKE_CURRENT_LIST_DIR}/SpinEdit.cpp
)
set_target_properties(surface_spinedit PROPERTIES AUTOMOC ON)
target_include_directories(surface_spinedit PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(surface_spinedit PUBLIC Qt6::Widgets)
target_compile_features(surface_spinedit PUBLIC cxx_std_20)
surface_warnings(surface_spinedit)
