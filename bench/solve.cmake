# grafopt_solve_bench: a whole Solve and RealToText, side by side with GLPK's
# simplex on the same exercises. GLPK (Debian: libglpk-dev) is needed here only.
grafopt_require(grafopt_solve_bench grafopt_core grafopt_numtext)

find_path(GLPK_INCLUDE_DIR glpk.h)
find_library(GLPK_LIBRARY glpk)
if(NOT GLPK_INCLUDE_DIR OR NOT GLPK_LIBRARY)
  message(FATAL_ERROR "GLPK not found: the solve benchmark needs it (Debian: apt-get install libglpk-dev)")
endif()

add_executable(grafopt_solve_bench ${CMAKE_CURRENT_LIST_DIR}/solve_bench.cpp)
target_include_directories(grafopt_solve_bench SYSTEM PRIVATE ${GLPK_INCLUDE_DIR})
target_link_libraries(grafopt_solve_bench PRIVATE
  grafopt_core grafopt_numtext ${GLPK_LIBRARY} benchmark::benchmark)

# grafopt_solve_count: one Solve under callgrind (bench/solve_instructions.sh).
find_path(VALGRIND_INCLUDE_DIR valgrind/callgrind.h)
if(NOT VALGRIND_INCLUDE_DIR)
  message(FATAL_ERROR "valgrind/callgrind.h not found: the instruction count needs it (Debian: apt-get install valgrind)")
endif()
add_executable(grafopt_solve_count ${CMAKE_CURRENT_LIST_DIR}/solve_count.cpp)
target_include_directories(grafopt_solve_count SYSTEM PRIVATE ${VALGRIND_INCLUDE_DIR})
target_link_libraries(grafopt_solve_count PRIVATE grafopt_core grafopt_numtext)

# grafopt_glpk_count: one glp_simplex under callgrind (bench/solve_instructions.sh).
add_executable(grafopt_glpk_count ${CMAKE_CURRENT_LIST_DIR}/glpk_count.cpp)
target_include_directories(grafopt_glpk_count SYSTEM PRIVATE ${VALGRIND_INCLUDE_DIR}
  ${GLPK_INCLUDE_DIR})
target_link_libraries(grafopt_glpk_count PRIVATE grafopt_core grafopt_numtext ${GLPK_LIBRARY})

# grafopt_process_time: whole-process time of grafopt-solve builds in turns
# (bench/process_time.sh).
add_executable(grafopt_process_time ${CMAKE_CURRENT_LIST_DIR}/process_time.cpp)
