# The Tools popup of the main dialog (included by src/ui/CMakeLists.txt):
# a library of its own, so its tests and benchmark need no whole dialog.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_library(grafopt_toolsmenu STATIC ${CMAKE_CURRENT_LIST_DIR}/tools_menu.cpp)
target_include_directories(grafopt_toolsmenu PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_features(grafopt_toolsmenu PUBLIC cxx_std_20)
target_link_libraries(grafopt_toolsmenu PUBLIC grafopt_launch grafopt_toolsfile grafopt_qttext
                                               Qt6::Widgets)
set_target_properties(grafopt_toolsmenu PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
