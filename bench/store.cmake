# grafopt_store_bench: the exercise store at its largest, 65,535 records.
if(NOT TARGET grafopt_store)
  message(WARNING "grafopt_store_bench not built: grafopt_store is missing")
  return()
endif()
add_executable(grafopt_store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(grafopt_store_bench PRIVATE grafopt_store benchmark::benchmark)
set_target_properties(grafopt_store_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
