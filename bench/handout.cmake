# grafopt_handout_bench: grafopt-solve --store F --pdf FILE --explain over a
# store of 100 exercises, the whole process timed (module and Qt loaded,
# every record solved and explained, the PDF written). Needs the Qt parts.
if(NOT GRAFOPT_WITH_QT)
  return()
endif()
grafopt_require(grafopt_handout_bench grafopt_store)

add_executable(grafopt_handout_bench ${CMAKE_CURRENT_LIST_DIR}/handout_bench.cpp)
target_link_libraries(grafopt_handout_bench PRIVATE grafopt_store grafopt_core benchmark::benchmark)
target_compile_definitions(grafopt_handout_bench PRIVATE
  GRAFOPT_SOLVE_PATH="$<TARGET_FILE:grafopt-solve>")
add_dependencies(grafopt_handout_bench grafopt-solve)
