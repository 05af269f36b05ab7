# A target whose dependency is missing stops the configuration with an
# error; nothing is skipped quietly.
#
# grafopt_require(WHO target...): each target must be defined already.
function(grafopt_require who)
  foreach(target ${ARGN})
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${who} needs ${target}, which this build does not define")
    endif()
  endforeach()
endfunction()

# grafopt_check_links(): run once at the end of the top level. Every project
# library (grafopt_*) named in a link of any target must be a target;
# otherwise CMake would hand the bare name to the linker and the build would
# fail late, or link something else. (A missing Foo::Bar is already an error
# of CMake's own, policy CMP0028.)
function(grafopt_check_links)
  set(dirs ${PROJECT_SOURCE_DIR})
  set(all_targets)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND all_targets ${targets})
    list(APPEND dirs ${subdirs})
  endwhile()
  foreach(target ${all_targets})
    get_target_property(type ${target} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${target} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(lib ${links})
      if(lib MATCHES "^grafopt_[A-Za-z0-9_]+$" AND NOT TARGET ${lib})
        message(FATAL_ERROR "${target} links ${lib}, which this build does not define")
      endif()
    endforeach()
  endforeach()
endfunction()
