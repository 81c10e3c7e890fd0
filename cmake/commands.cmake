# SPDX-License-Identifier: GPL-3.0-or-later
# Runs at install time (from install.cmake), for a package only (DESTDIR set): the commands
# on the PATH, <prefix>/bin/xiaoshumiao and <prefix>/bin/xiaoshumiao-24, as links to the
# programs in the program folder. A program finds its folder through the link (the kernel's
# /proc/self/exe names the file the link leads to). Other installs start the programs from
# their launchers by their full paths and put nothing in <prefix>/bin.

if("$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
set(_bin "$ENV{DESTDIR}${_prefix}/bin")
file(MAKE_DIRECTORY "${_bin}")
foreach(_command_program "${SUITE_MAIN_COMMAND}:mathdrill" "${SUITE_GAME24_COMMAND}:24")
  string(REPLACE ":" ";" _command_program "${_command_program}")
  list(GET _command_program 0 _command)
  list(GET _command_program 1 _program)
  message(STATUS "Installing: ${_bin}/${_command}")
  file(REMOVE "${_bin}/${_command}")
  file(CREATE_LINK "../${SUITE_INSTALL_PROGRAM_DIR}/${_program}" "${_bin}/${_command}" SYMBOLIC)
endforeach()
