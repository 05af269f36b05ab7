# grafopt_store_bench: the exercise store at its largest, 65,535 records.
grafopt_require(grafopt_store_bench grafopt_store)
add_executable(grafopt_store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(grafopt_store_bench PRIVATE grafopt_store benchmark::benchmark)
set_target_properties(grafopt_store_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
