# grafopt_graph_bench: a whole redraw of the solved exercise (DrawExercise) on
# the dialog's 318 x 216 image, and on the 8 times larger picture.
if(NOT TARGET grafopt_graph)
  message(WARNING "grafopt_graph_bench not built: grafopt_graph is missing")
  return()
endif()

add_executable(grafopt_graph_bench ${CMAKE_CURRENT_LIST_DIR}/graph_bench.cpp)
target_link_libraries(grafopt_graph_bench PRIVATE grafopt_graph benchmark::benchmark)
set_target_properties(grafopt_graph_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
