# The Tools popup's tests (included by tests/gui/CMakeLists.txt). They drive
# the popup on a menu bar, start a fake program as the editor and tools, and
# run the real editor form to change the list; one drives the real dialog.
grafopt_add_test(NAME tools_menu_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tools_menu_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/toolseditor/editor_test_main.cpp
  LIBS grafopt_toolsmenu grafopt_toolseditor grafopt_ui)
target_include_directories(tools_menu_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(tools_menu_tests PRIVATE GRAFOPT_FAKE_TOOL="$<TARGET_FILE:fake_tool>")
add_dependencies(tools_menu_tests fake_tool)
set_target_properties(tools_menu_tests PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
