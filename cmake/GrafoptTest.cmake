# grafopt_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [QT])
# Adds one GoogleTest program and registers its tests with CTest.
# QT tests run on the offscreen platform, so no display is needed.
# GoogleTest is required whenever tests are built, and every library a test
# names must be a target of this build (an error otherwise, never a test
# suite left out).
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(grafopt_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  if(T_QT AND NOT GRAFOPT_WITH_QT)
    message(FATAL_ERROR "${T_NAME} needs Qt, and GRAFOPT_WITH_QT is OFF")
  endif()
  foreach(lib ${T_LIBS})
    if(lib MATCHES "^grafopt_")
      grafopt_require(${T_NAME} ${lib})
    endif()
  endforeach()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${T_NAME}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()
