# SPDX-License-Identifier: GPL-3.0-or-later
# Run as a test: cmake -DPROGRAM=<executable> -DLIBRARIES=<regex> -P not_linked_check.cmake
# Fails when the dynamic loader would load a library matching LIBRARIES when the program
# starts (directly or through another library), as `ldd` lists them.
find_program(_ldd ldd REQUIRED)
execute_process(COMMAND ${_ldd} ${PROGRAM} OUTPUT_VARIABLE _loaded RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "[^\n]*(${LIBRARIES})[^\n]*" _found "${_loaded}")
if(_found)
  message(FATAL_ERROR "${PROGRAM} loads at start-up:\n${_found}")
endif()
message(STATUS "${PROGRAM} loads none of ${LIBRARIES} at start-up")
