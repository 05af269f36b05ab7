# grafopt_startup_bench: Grafopt's dialog from process start to its first
# paint, with no store and with a full store of 65,535 records, and from
# the installed launcher on the demo collection; the
# enabling refresh per call; the resident memory at idle. The process
# timings start grafopt_startup_probe, which is Grafopt's start-up ending at
# the first paint (or, asked for it, idling and reporting its memory).
if(NOT GRAFOPT_WITH_QT)
  return()
endif()
grafopt_require(grafopt_startup_bench grafopt_ui)

add_executable(grafopt_startup_probe ${CMAKE_CURRENT_LIST_DIR}/startup_probe.cpp)
target_include_directories(grafopt_startup_probe PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui)
target_link_libraries(grafopt_startup_probe PRIVATE grafopt_ui)
set_target_properties(grafopt_startup_probe PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

add_executable(grafopt_startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_include_directories(grafopt_startup_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui)
target_link_libraries(grafopt_startup_bench PRIVATE grafopt_ui benchmark::benchmark)
target_compile_definitions(grafopt_startup_bench PRIVATE
  GRAFOPT_STARTUP_PROBE="$<TARGET_FILE:grafopt_startup_probe>"
  GRAFOPT_LAUNCHER="${PROJECT_BINARY_DIR}/desktop/grafopt"
  GRAFOPT_PROGRAM_DIR="${GRAFOPT_PROGRAM_DIR}" GRAFOPT_SEED_DIR="${GRAFOPT_SEED_DIR}"
  GRAFOPT_DEMO_DIR="${GRAFOPT_DEMO_DIR}")
add_dependencies(grafopt_startup_bench grafopt_startup_probe grafopt_demo_folder grafopt_help)
set_target_properties(grafopt_startup_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
