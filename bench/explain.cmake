# grafopt_explain_bench: the explanation of a solved exercise (the decagon's
# optimum), beside the Solve it follows.
if(NOT TARGET grafopt_core)
  message(FATAL_ERROR "grafopt_explain_bench needs grafopt_core")
endif()
add_executable(grafopt_explain_bench ${CMAKE_CURRENT_LIST_DIR}/explain_bench.cpp)
target_link_libraries(grafopt_explain_bench PRIVATE grafopt_core benchmark::benchmark)
