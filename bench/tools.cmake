# grafopt_tools_bench: the Tools editor opening its window (warm) and the
# main dialog's Tools popup rebuilt from a 64-tool Tools.rel.
if(NOT GRAFOPT_WITH_QT)
  return()
endif()
grafopt_require(grafopt_tools_bench grafopt_toolseditor grafopt_toolsmenu)

add_executable(grafopt_tools_bench ${CMAKE_CURRENT_LIST_DIR}/tools_bench.cpp)
target_link_libraries(grafopt_tools_bench PRIVATE grafopt_toolseditor grafopt_toolsmenu
                                                  benchmark::benchmark)
set_target_properties(grafopt_tools_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
