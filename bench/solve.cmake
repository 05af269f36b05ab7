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
