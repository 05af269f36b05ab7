# grafopt_commands_bench: the main dialog's commands as the user meets them:
# one keystroke in edit 120 and in the statement at its limit, the check for
# unsaved work, a Solve of a decagon from the button to the painted graph,
# and a save and a delete on a store of 65,535 records.
if(NOT GRAFOPT_WITH_QT)
  return()
endif()
grafopt_require(grafopt_commands_bench grafopt_ui)
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test)

add_executable(grafopt_commands_bench ${CMAKE_CURRENT_LIST_DIR}/commands_bench.cpp)
target_link_libraries(grafopt_commands_bench PRIVATE grafopt_ui Qt6::Test benchmark::benchmark)
set_target_properties(grafopt_commands_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
