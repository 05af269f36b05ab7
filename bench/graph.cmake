# grafopt_graph_bench: a whole redraw of the solved exercise (DrawExercise) on
# the dialog's 318 x 216 image, and on the 8 times larger picture.
# Needs the Qt parts; without them (GRAFOPT_WITH_QT OFF) there is no graph.
if(NOT GRAFOPT_WITH_QT)
  return()
endif()
grafopt_require(grafopt_graph_bench grafopt_graph)

add_executable(grafopt_graph_bench ${CMAKE_CURRENT_LIST_DIR}/graph_bench.cpp)
target_link_libraries(grafopt_graph_bench PRIVATE grafopt_graph benchmark::benchmark)
set_target_properties(grafopt_graph_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
