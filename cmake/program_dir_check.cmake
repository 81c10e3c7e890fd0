# SPDX-License-Identifier: GPL-3.0-or-later
# The program folder of an installed suite must be a folder of its own below the install
# prefix: the removal program deletes files there. Used at configure time and again at
# install time, when the prefix may have been changed with --prefix.

# Sets `out` to why `dir` (relative to `prefix`) cannot be the program folder, or to "".
function(suite_program_dir_problem dir prefix home out)
  set(problem "")
  cmake_path(SET rel NORMALIZE "${dir}")
  string(REGEX REPLACE "/+$" "" rel "${rel}")
  cmake_path(SET full NORMALIZE "${prefix}/${dir}")
  string(REGEX REPLACE "(.)/+$" "\\1" full "${full}")
  cmake_path(SET home_dir NORMALIZE "${home}")
  string(REGEX REPLACE "(.)/+$" "\\1" home_dir "${home_dir}")
  if(IS_ABSOLUTE "${dir}")
    set(problem "must be relative to the install prefix")
  elseif(rel STREQUAL "" OR rel STREQUAL ".")
    set(problem "is the install prefix itself")
  elseif(rel MATCHES "^\\.\\.(/|$)")
    set(problem "lies outside the install prefix")
  elseif(full STREQUAL "/")
    set(problem "is the root folder /")
  elseif(NOT home_dir STREQUAL "" AND full STREQUAL home_dir)
    set(problem "is the home folder ${home_dir}")
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()

# Stops with an error when `dir` below `prefix` cannot be the program folder.
function(suite_check_program_dir dir prefix)
  suite_program_dir_problem("${dir}" "${prefix}" "$ENV{HOME}" problem)
  if(problem)
    message(FATAL_ERROR "SUITE_INSTALL_PROGRAM_DIR \"${dir}\" (below the prefix ${prefix}) ${problem}. "
                        "The suite needs a program folder of its own, such as lib/xiaoshumiao: "
                        "its removal program deletes the suite's files there.")
  endif()
endfunction()
