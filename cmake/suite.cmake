# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by every part of the build.

set_property(GLOBAL PROPERTY SUITE_LOGIC_LIBRARIES "")

# A library of window logic or pure computation. It must never link Qt; the check at the
# end of the configure step fails the build when one does, directly or through another
# library.
function(suite_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY SUITE_LOGIC_LIBRARIES ${name})
endfunction()

function(_suite_collect_links target out)
  set(result "")
  if(TARGET ${target})
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(l ${target} LINK_LIBRARIES)
      if(l)
        list(APPEND links ${l})
      endif()
    endif()
    get_target_property(il ${target} INTERFACE_LINK_LIBRARIES)
    if(il)
      list(APPEND links ${il})
    endif()
    foreach(dep IN LISTS links)
      list(APPEND result ${dep})
      if(TARGET ${dep} AND NOT dep MATCHES "^Qt")
        _suite_collect_links(${dep} sub)
        list(APPEND result ${sub})
      endif()
    endforeach()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(suite_check_logic_libraries)
  get_property(libs GLOBAL PROPERTY SUITE_LOGIC_LIBRARIES)
  foreach(lib IN LISTS libs)
    _suite_collect_links(${lib} deps)
    foreach(dep IN LISTS deps)
      if(dep MATCHES "Qt[0-9]*::|^Qt")
        message(FATAL_ERROR "Logic library ${lib} links ${dep}; window logic must stay free of Qt.")
      endif()
    endforeach()
  endforeach()
endfunction()

# An executable of the program folder; SUBDIR puts it in a sub-folder of it.
function(suite_program name)
  cmake_parse_arguments(P "" "SUBDIR;OUTPUT_NAME" "SOURCES" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  set(dir ${SUITE_PROGRAM_DIR})
  if(P_SUBDIR)
    set(dir ${SUITE_PROGRAM_DIR}/${P_SUBDIR})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  if(P_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${P_OUTPUT_NAME})
  endif()
endfunction()

# Every test executable, registered with CTest and run offscreen: GoogleTest by default, each
# case a test of its own; QT for a QtTest executable of the binding, one test. PROGRAM_DIR
# gives the sources the build's program folder as SUITE_PROGRAM_DIR; DEFINITIONS adds other
# compile definitions; DEPENDS names targets to build first (the program folder's data files
# and pictures). Each folder's tests/CMakeLists.txt calls it once per executable.
function(suite_test name)
  cmake_parse_arguments(T "QT;PROGRAM_DIR" "" "SOURCES;LIBS;DEFINITIONS;DEPENDS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${T_LIBS} common_qt Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} common_testing GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_PROGRAM_DIR)
    target_compile_definitions(${name} PRIVATE SUITE_PROGRAM_DIR="${SUITE_PROGRAM_DIR}")
  endif()
  if(T_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${T_DEFINITIONS})
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
endfunction()

# A benchmark (Google Benchmark), built when the library is installed and run by hand: speed
# is measured there, never asserted in a test.
function(suite_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(benchmark_FOUND)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  endif()
endfunction()
